#include "xls/records.h"

#include <cassert>
#include <vector>

#include "model/unicode.h"
#include "xls/record_ids.h"

namespace gm::xls {

using model::appendUtf16;

void putBytes(ByteBuffer& b, std::initializer_list<uint8_t> bytes) { b.append(bytes.begin(), bytes.size()); }

void putChars(ByteBuffer& b, const uint16_t* units, size_t count, bool wide) {
  // In pieces that fit a chunk, each reserved once: this is the inner loop
  // of the shared string table.
  constexpr size_t kPiece = 4096;
  while (count > 0) {
    size_t n = count < kPiece ? count : kPiece;
    uint8_t* p = b.extend(wide ? 2 * n : n);
    if (wide) {
      for (size_t i = 0; i < n; ++i) storeU16(p + 2 * i, units[i]);
    } else {
      for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(units[i]);
    }
    units += n;
    count -= n;
  }
}

bool allLatin1(const uint16_t* units, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (units[i] > 0xFF) return false;
  return true;
}

namespace {
enum class CountWidth { kNone, kU8, kU16 };

void putString(ByteBuffer& b, std::string_view text, CountWidth countWidth) {
  std::vector<uint16_t> units;
  appendUtf16(text, units);
  bool wide = !allLatin1(units.data(), units.size());
  if (countWidth == CountWidth::kU16) {
    assert(units.size() <= 0xFFFF);
    putU16(b, static_cast<uint16_t>(units.size()));
  } else if (countWidth == CountWidth::kU8) {
    assert(units.size() <= 0xFF);
    putU8(b, static_cast<uint8_t>(units.size()));
  }
  putU8(b, wide ? 1 : 0);
  putChars(b, units.data(), units.size(), wide);
}
}  // namespace

void putXLUnicodeString(ByteBuffer& b, std::string_view text) { putString(b, text, CountWidth::kU16); }
void putShortXLUnicodeString(ByteBuffer& b, std::string_view text) { putString(b, text, CountWidth::kU8); }
void putXLUnicodeStringNoCch(ByteBuffer& b, std::string_view text) { putString(b, text, CountWidth::kNone); }

size_t beginRecord(ByteBuffer& b, uint16_t id) {
  size_t pos = b.size();
  putU16(b, id);
  putU16(b, 0);
  return pos;
}

void endRecord(ByteBuffer& b, size_t headerPos) {
  size_t size = b.size() - headerPos - 4;
  assert(size <= kMaxRecordBody);
  patchU16(b, headerPos + 2, static_cast<uint16_t>(size));
}

void putU16Record(ByteBuffer& b, uint16_t id, uint16_t value) {
  putU16(b, id);
  putU16(b, 2);
  putU16(b, value);
}

void putRecord(ByteBuffer& b, uint16_t id, const uint8_t* body, size_t size) {
  // Invariant: every record written here carries at most kMaxRecordBody
  // bytes, and only the first carries `id`. An empty body is one empty record.
  size_t done = 0;
  do {
    size_t part = size - done < kMaxRecordBody ? size - done : kMaxRecordBody;
    assert(part <= kMaxRecordBody);
    putU16(b, done == 0 ? id : rec::kContinue);
    putU16(b, static_cast<uint16_t>(part));
    b.append(body + done, part);
    done += part;
  } while (done < size);
}

void writeBof(ByteBuffer& b, uint16_t substreamType) {
  size_t r = beginRecord(b, rec::kBof);
  putU16(b, 0x0600);  // BIFF8
  putU16(b, substreamType);
  putU16(b, 0x0DBB);  // build and year of the application that wrote it (Excel 97's)
  putU16(b, 0x07CC);
  putU32(b, 0x00000001);  // last edited on Windows
  putU32(b, 0x00000006);  // lowest BIFF version that can read all records
  endRecord(b, r);
}

void writeEof(ByteBuffer& b) {
  putU16(b, rec::kEof);
  putU16(b, 0);
}

}  // namespace gm::xls
