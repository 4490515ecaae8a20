#include "xls/sst.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "common/progress.h"
#include "model/unicode.h"
#include "xls/little_endian.h"
#include "xls/record_ids.h"
#include "xls/records.h"

namespace gm::xls {

using model::isAscii;
using model::isHighSurrogate;
using model::Sheet;
using model::StringTable;
using model::toUtf16;
using model::Workbook;

namespace {

// Visits the text cells in the order the SST numbers them.
template <typename Visit>
bool forEachTextCell(const Workbook& workbook, Visit&& visit) {
  for (const Sheet& sheet : workbook.sheets) {
    for (int32_t r = sheet.firstStoredRow(); r < sheet.endStoredRow(); ++r) {
      Sheet::RowCells row = sheet.rowCells(r);
      for (size_t c = 0; c < row.count; ++c) {
        if (row.cells[c] != Sheet::kNoCell && !visit(row.cells[c])) return false;
      }
    }
  }
  return true;
}

// Whether the cells use model strings 0, 1, 2, ... in order of first use:
// then every string below the highest one seen so far has been seen, and a
// cell either repeats one of those or takes the next. One pass in memory
// order, no table.
bool planInModelOrder(const Workbook& workbook, SstPlan& plan) {
  uint64_t refs = 0;
  uint32_t next = 0;
  bool ordered = forEachTextCell(workbook, [&](uint32_t s) {
    ++refs;
    if (s < next) return true;
    if (s > next) return false;
    ++next;
    return true;
  });
  if (!ordered) return false;
  plan.inModelOrder = true;
  plan.modelOrderCount = next;
  plan.totalRefs = static_cast<uint32_t>(refs);
  return true;
}

}  // namespace

SstPlan planSst(const Workbook& workbook) {
  SstPlan plan;
  if (planInModelOrder(workbook, plan)) return plan;
  plan.sstIndexOf.assign(workbook.strings.size(), SstPlan::kUnused);
  uint64_t refs = 0;
  forEachTextCell(workbook, [&](uint32_t s) {
    ++refs;
    uint32_t& slot = plan.sstIndexOf[s];
    if (slot == SstPlan::kUnused) {
      slot = static_cast<uint32_t>(plan.modelIndexOf.size());
      plan.modelIndexOf.push_back(s);
    }
    return true;
  });
  // A workbook holds at most 65536 * 256 cells per sheet; the count field is 32-bit.
  plan.totalRefs = static_cast<uint32_t>(refs);
  return plan;
}

namespace {

// Writes the strings into SST/CONTINUE records, keeping track of the room
// left in the record being written.
class SstWriter {
 public:
  explicit SstWriter(ByteBuffer& b) : b_(b) {}

  void begin(uint32_t total, uint32_t unique) {
    record_ = beginRecord(b_, rec::kSst);
    putU32(b_, total);
    putU32(b_, unique);
    room_ = kMaxRecordBody - 8;
  }

  // The common case, a string that fits whole in the record being written
  // (what add() writes then): one reservation, no splitting. Writes nothing
  // and returns false when the string does not fit. addWhole() takes the
  // characters as bytes, addWholeUnits() as UTF-16 units, `wide` when some
  // unit is above 0xFF.
  bool addWhole(const uint8_t* narrow, size_t n, std::pair<size_t, uint16_t>& where) {
    uint8_t* p = startWhole(n, false, where);
    if (!p) return false;
    std::memcpy(p, narrow, n);
    return true;
  }
  bool addWholeUnits(const uint16_t* units, size_t n, bool wide, std::pair<size_t, uint16_t>& where) {
    uint8_t* p = startWhole(n, wide, where);
    if (!p) return false;
    if (wide) {
      if constexpr (std::endian::native == std::endian::little)
        std::memcpy(p, units, 2 * n);
      else
        for (size_t i = 0; i < n; ++i) storeU16(p + 2 * i, units[i]);
    } else {
      for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(units[i]);
    }
    return true;
  }

  // Returns the (stream position, offset in its record) of the string's cch.
  std::pair<size_t, uint16_t> add(const uint16_t* units, const uint8_t* narrow, size_t n) {
    size_t firstNeed = 3;
    if (n > 0) {
      uint16_t u0 = units ? units[0] : narrow[0];
      firstNeed += u0 <= 0xFF ? 1 : isHighSurrogate(u0) ? 4 : 2;
    }
    if (room_ < firstNeed) nextRecord();
    std::pair<size_t, uint16_t> where{b_.size(), static_cast<uint16_t>(b_.size() - record_)};
    putU16(b_, static_cast<uint16_t>(n));
    room_ -= 2;
    size_t pos = 0;
    for (;;) {
      size_t avail = room_ - 1;  // after this segment's flags byte
      size_t left = n - pos;
      bool wide;
      size_t count;
      if (!units) {
        wide = false;
        count = std::min(avail, left);
      } else if (size_t k = std::min(avail, left); allLatin1(units + pos, k)) {
        wide = false;
        count = k;
      } else {
        wide = true;
        count = std::min(avail / 2, left);
        if (count < left && isHighSurrogate(units[pos + count - 1])) --count;
      }
      assert(count > 0 || n == 0);
      putU8(b_, wide ? 1 : 0);
      if (!units) {
        b_.append(narrow + pos, count);
      } else {
        putChars(b_, units + pos, count, wide);
      }
      room_ -= 1 + count * (wide ? 2 : 1);
      pos += count;
      if (pos == n) break;
      nextRecord();
    }
    return where;
  }

  void end() { endRecord(b_, record_); }

 private:
  // Writes the header of a string of n characters that fits whole and
  // gives the place of its characters, or nothing when it does not fit.
  uint8_t* startWhole(size_t n, bool wide, std::pair<size_t, uint16_t>& where) {
    const size_t bytes = 3 + (wide ? 2 * n : n);
    if (bytes > room_) return nullptr;
    where = {b_.size(), static_cast<uint16_t>(b_.size() - record_)};
    uint8_t* p = b_.extend(bytes);
    storeU16(p, static_cast<uint16_t>(n));
    p[2] = wide ? 1 : 0;
    room_ -= bytes;
    return p + 3;
  }

  void nextRecord() {
    endRecord(b_, record_);
    record_ = beginRecord(b_, rec::kContinue);
    room_ = kMaxRecordBody;
  }

  ByteBuffer& b_;
  size_t record_ = 0;  // position of the current record's header
  size_t room_ = 0;    // body bytes still free in it
};

}  // namespace

void writeSst(ByteBuffer& b, const StringTable& strings, const SstPlan& plan) {
  // A full sheet's table takes a few hundred milliseconds: reported (and
  // the window painted) every few milliseconds' worth of texts.
  constexpr uint32_t kTextsBetweenReports = 32768;
  uint32_t unique = plan.uniqueCount();
  if (unique == 0) return;
  uint32_t dsst = std::max<uint32_t>(unique / 128 + 1, 8);
  std::vector<std::pair<size_t, uint16_t>> buckets;
  buckets.reserve(unique / dsst + 1);

  SstWriter writer(b);
  writer.begin(plan.totalRefs, unique);
  // The UTF-16 of one text at a time; it only grows, so that no text pays
  // for clearing it.
  std::vector<uint16_t> units;
  for (uint32_t i = 0; i < unique; ++i) {
    if (i % kTextsBetweenReports == 0) reportProgress(i, unique);
    std::string_view text = strings.at(plan.modelIndex(i));
    std::pair<size_t, uint16_t> where;
    if (isAscii(text)) {
      const auto* narrow = reinterpret_cast<const uint8_t*>(text.data());
      if (!writer.addWhole(narrow, text.size(), where)) where = writer.add(nullptr, narrow, text.size());
    } else {
      if (units.size() < text.size()) units.resize(text.size());
      const size_t n = toUtf16(text, units.data());
      if (!writer.addWholeUnits(units.data(), n, !allLatin1(units.data(), n), where))
        where = writer.add(units.data(), nullptr, n);
    }
    if (i % dsst == 0) buckets.push_back(where);
  }
  writer.end();

  size_t ext = beginRecord(b, rec::kExtSst);
  putU16(b, static_cast<uint16_t>(dsst));
  for (const auto& [streamPos, offset] : buckets) {
    putU32(b, static_cast<uint32_t>(streamPos));
    putU16(b, offset);
    putU16(b, 0);
  }
  endRecord(b, ext);
}

}  // namespace gm::xls
