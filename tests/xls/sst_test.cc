// The shared string table's CONTINUE rules and EXTSST, checked by a strict
// decoder that refuses every cut the readers cannot follow.
#include <gtest/gtest.h>

#include <numeric>

#include "model/unicode.h"
#include "support/little_endian_read.h"
#include "support/record_dump.h"
#include "xls/sst.h"
#include "xls/xls_writer.h"

namespace gm::xls {

using model::appendUtf16;
using model::isHighSurrogate;
using model::Workbook;
namespace {

using test::dumpRecords;
using test::readU16;
using test::readU32;

// Result of decodeSst. Whatever was read before a failure stays in the other fields, so they mean
// something only when error is empty. An empty string still adds an entry to cchPos and one to
// segmentWide.
struct Decoded {
  std::string error;
  std::vector<std::vector<uint16_t>> strings;
  std::vector<size_t> cchPos;     // stream position of each string's cch
  std::vector<bool> segmentWide;  // width of every segment, in order
  std::vector<size_t> recordStarts;
};

// Decodes SST + CONTINUE records from the start of `s`.
Decoded decodeSst(const std::string& s) {
  Decoded d;
  struct Rec {
    size_t start, body, size;
  };
  // The run starts with SST (0x00FC) and goes on only through CONTINUE (0x003C). The first record
  // with another id ends it, which is how the EXTSST behind the strings is left out.
  std::vector<Rec> recs;
  for (size_t p = 0; p + 4 <= s.size();) {
    uint32_t id = readU16(s, p), size = readU16(s, p + 2);
    if (recs.empty() ? id != 0x00FC : id != 0x003C) break;
    // Decoding goes on after this, but nothing below clears the error, so the caller still sees a
    // failure.
    if (size > 8224) d.error = "record over 8224 bytes";
    recs.push_back({p, p + 4, size});
    d.recordStarts.push_back(p);
    p += 4 + size;
  }
  if (recs.empty()) return d.error = "no SST", d;
  // The SST body opens with two 4-byte counts, total references and then unique strings. The
  // strings start after those 8 bytes.
  size_t ri = 0, pos = recs[0].body + 8;
  auto recEnd = [&] { return recs[ri].body + recs[ri].size; };
  uint32_t unique = readU32(s, recs[0].body + 4);
  for (uint32_t i = 0; i < unique; ++i) {
    // A cut between two strings adds nothing to the stream: the next record opens directly with a
    // string header, with no flags byte before it.
    if (pos == recEnd()) {
      if (++ri == recs.size()) return d.error = "strings missing", d;
      pos = recs[ri].body;
    }
    // The 2-byte character count and the flags byte must lie in one record.
    if (recEnd() - pos < 3) return d.error = "string header split", d;
    d.cchPos.push_back(pos);
    uint32_t cch = readU16(s, pos);
    uint8_t flags = uint8_t(s[pos + 2]);
    // Only bit 0, the width, is accepted. Any other bit would announce extra data that this
    // decoder does not parse.
    if (flags & ~1u) return d.error = "unexpected string flags", d;
    pos += 3;
    std::vector<uint16_t> str;
    bool wide = flags & 1;
    d.segmentWide.push_back(wide);
    bool firstSegment = true;
    while (str.size() < cch) {
      // A cut inside a string differs from one between strings: the new record opens with its own
      // flags byte, which may change the width for the rest of the string. If firstSegment is
      // still true here, the header was left at the end of a record without a single character,
      // which is refused.
      if (pos == recEnd()) {
        if (firstSegment) return d.error = "first character not with the header", d;
        if (++ri == recs.size()) return d.error = "characters missing", d;
        pos = recs[ri].body;
        uint8_t f = uint8_t(s[pos++]);
        if (f & ~1u) return d.error = "bad continuation flags", d;
        wide = f & 1;
        d.segmentWide.push_back(wide);
        if (!str.empty() && isHighSurrogate(str.back())) return d.error = "surrogate pair split", d;
      }
      firstSegment = false;
      if (wide) {
        if (recEnd() - pos < 2) return d.error = "2-byte character split", d;
        str.push_back(readU16(s, pos));
        pos += 2;
      } else {
        str.push_back(uint8_t(s[pos++]));
      }
    }
    d.strings.push_back(std::move(str));
  }
  // Every collected record must be used up to its last byte, so a surplus CONTINUE or trailing
  // bytes are errors too.
  if (ri + 1 != recs.size() || pos != recEnd()) d.error = "bytes after the last string";
  return d;
}

// What writeSst produced, what the decoder made of it, and the UTF-16 units of the input texts to
// compare with.
struct Written {
  std::string bytes;
  Decoded decoded;
  std::vector<std::vector<uint16_t>> expected;
};

// Builds the plan by hand, one entry and one reference per text in the given order, so that
// decoded string i belongs to texts[i]. Pass distinct texts, as a shared string table holds each
// text once.
Written writeStrings(const std::vector<std::string>& texts) {
  Workbook wb;
  SstPlan plan;
  for (const std::string& t : texts) {
    plan.modelIndexOf.push_back(wb.strings.intern(t));
    plan.totalRefs++;
  }
  ByteBuffer b;
  writeSst(b, wb.strings, plan);
  Written w{b.toString(), {}, {}};
  w.decoded = decodeSst(w.bytes);
  for (const std::string& t : texts) {
    w.expected.emplace_back();
    appendUtf16(t, w.expected.back());
  }
  return w;
}

// Repeats a whole multi-byte character, which std::string(n, c) cannot do.
std::string rep(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// The SST record holds 8 bytes of counts, leaving 8216 for strings; a string
// costs 3 header bytes plus its characters.
TEST(Sst, ContinueBoundaries) {
  // The sizes follow from the room in each record. For 4107 wide characters, 8213 bytes remain
  // after the counts and the header; 4106 characters take 8212, so the SST has 8 + 3 + 8212 = 8223
  // bytes and the CONTINUE holds a flags byte and one character, 3 bytes. Width is chosen per
  // segment: in the 16-bit then 8-bit case the second record still holds wide characters, so its
  // letters are wide too, and only the third is narrow.
  struct Case {
    const char* label;
    std::vector<std::string> texts;
    std::string recordsDump;        // the SST/CONTINUE records (EXTSST left out)
    std::vector<bool> segmentWide;  // widths of the segments in order
  } cases[] = {
      {"string ends exactly at the limit, next starts with its header",
       {std::string(8213, 'a'), "b"},
       "SST(2,2)[8224] CONTINUE[4]",
       {false, false}},
      {"one byte over: the last character continues after a flags byte",
       {std::string(8214, 'a')},
       "SST(1,1)[8224] CONTINUE[2]",
       {false, false}},
      {"two bytes left: the header moves to the next record",
       {std::string(8211, 'a'), "bc"},
       "SST(2,2)[8222] CONTINUE[5]",
       {false, false}},
      {"three bytes left hold an empty string but not a header with a character",
       {std::string(8210, 'a'), "", "x"},
       "SST(3,3)[8224] CONTINUE[4]",
       {false, false, false}},
      {"wide characters are never cut: an odd room leaves one byte free",
       {rep("日", 4107)},
       "SST(1,1)[8223] CONTINUE[3]",
       {true, true}},
      {"8-bit part then 16-bit part",
       {std::string(9000, 'a') + "日本"},
       "SST(1,1)[8224] CONTINUE[1579]",
       {false, true}},
      {"16-bit part then 8-bit part",
       {rep("日", 5000) + std::string(5000, 'a')},
       "SST(1,1)[8223] CONTINUE[8223] CONTINUE[1784]",
       {true, true, false}},
      {"a surrogate pair is moved whole to the next record",
       {"日" + rep("\xF0\x9F\x98\x80", 3000)},
       "SST(1,1)[8221] CONTINUE[3793]",
       {true, true}},
      {"many records",
       {std::string(30000, 'z')},
       "SST(1,1)[8224] CONTINUE[8224] CONTINUE[8224] CONTINUE[5342]",
       {false, false, false, false}},
      {"non-ASCII texts that need no wide characters are stored a byte each",
       {"\xC3\xA9", "caf\xC3\xA9", "\xC3\xBF"},
       "SST(3,3)[23]",
       {false, false, false}},
      {"a malformed byte becomes U+FFFD, a wide character", {"\xFF\xE6\x97\xA5"}, "SST(1,1)[15]", {true}},
      {"a text that fits by its UTF-16, not by twice its UTF-8, still fits whole",
       {std::string(8203, 'a'), "\xE6\x97\xA5\xE6\x9C\xAC"},
       "SST(2,2)[8221]",
       {false, true}},
  };
  for (const Case& c : cases) {
    Written w = writeStrings(c.texts);
    ASSERT_EQ(w.decoded.error, "") << c.label;
    EXPECT_EQ(w.decoded.strings, w.expected) << c.label;
    EXPECT_EQ(w.decoded.segmentWide, c.segmentWide) << c.label;
    std::string dump = dumpRecords(w.bytes);
    // Drops EXTSST and what follows it, as its size is not the subject here.
    EXPECT_EQ(dump.substr(0, dump.rfind(" EXTSST")), c.recordsDump) << c.label;
  }
}

TEST(Sst, ExtSstPointsAtEveryBucketsFirstString) {
  // dsst is the number of strings per bucket. With 20000 strings and 157 to a bucket, 127 buckets
  // are full (19939 strings) and the last holds 61, which makes 128.
  struct Case {
    size_t strings;
    uint16_t dsst;
    size_t buckets;
  } cases[] = {{1, 8, 1}, {1000, 8, 125}, {20000, 157, 128}};
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    // Every third text gets a wide character, so both widths are mixed within the buckets.
    for (size_t i = 0; i < c.strings; ++i) texts.push_back("text " + std::to_string(i) + (i % 3 ? "" : " 表"));
    Written w = writeStrings(texts);
    ASSERT_EQ(w.decoded.error, "") << c.strings;
    ASSERT_EQ(w.decoded.strings, w.expected) << c.strings;
    // EXTSST follows directly after the last SST or CONTINUE record: skip that record's 4-byte
    // header and its body.
    size_t ext = w.decoded.recordStarts.back();
    ext += 4 + readU16(w.bytes, ext + 2);
    ASSERT_EQ(readU16(w.bytes, ext), 0x00FFu);
    ASSERT_EQ(readU16(w.bytes, ext + 2), 2 + 8 * c.buckets) << c.strings;
    EXPECT_EQ(readU16(w.bytes, ext + 4), c.dsst);
    for (size_t k = 0; k < c.buckets; ++k) {
      // Entries start after the 4-byte record header and the 2-byte dsst. Each takes 8 bytes: a
      // 4-byte stream position, a 2-byte offset within the record, and 2 bytes not checked here.
      size_t e = ext + 6 + 8 * k;
      size_t streamPos = readU32(w.bytes, e);
      size_t cch = w.decoded.cchPos[k * c.dsst];
      ASSERT_EQ(streamPos, cch) << c.strings << " bucket " << k;
      // Offset within the record, counted from its 4-byte header.
      size_t record = *std::prev(std::upper_bound(w.decoded.recordStarts.begin(), w.decoded.recordStarts.end(), cch));
      // For the very first string both values are 12: the 4-byte header plus the 8 bytes of
      // counts.
      EXPECT_EQ(readU16(w.bytes, e + 4), cch - record) << c.strings << " bucket " << k;
    }
  }
}

TEST(Sst, PlanNumbersStringsInOrderOfFirstUseAndSkipsUnusedOnes) {
  Workbook wb;
  uint32_t unused = wb.strings.intern("unused");
  uint32_t b = wb.strings.intern("b"), a = wb.strings.intern("a");
  wb.sheets.resize(2);
  // Column 1 is set before column 0 on purpose: first use goes by cell position, not by the order
  // of the setCell calls, so b comes before a in the plan. The third cell repeats a, which raises
  // totalRefs but adds no string.
  wb.sheets[0].setCell(3, 1, a);
  wb.sheets[0].setCell(3, 0, b);
  wb.sheets[1].setCell(0, 0, a);
  SstPlan plan = planSst(wb);
  EXPECT_EQ(plan.totalRefs, 3u);
  EXPECT_EQ(plan.modelIndexOf, (std::vector<uint32_t>{b, a}));
  EXPECT_EQ(plan.sstIndexOf[unused], SstPlan::kUnused);
  ByteBuffer out;
  writeSst(out, wb.strings, SstPlan{});
  EXPECT_EQ(out.size(), 0u) << "no strings, no SST";
}

TEST(Sst, ValidationGivesThePlanOfCellsInOrderOfFirstUse) {
  // In order over both sheets, with repeats: the plan validation gives is
  // the one planSst makes.
  Workbook inOrder;
  uint32_t x = inOrder.strings.intern("x"), y = inOrder.strings.intern("y"), z = inOrder.strings.intern("z");
  inOrder.sheets.resize(2);
  inOrder.sheets[0].name = "A";
  inOrder.sheets[1].name = "B";
  inOrder.sheets[0].setCell(0, 0, x);
  inOrder.sheets[0].setCell(0, 2, y);
  inOrder.sheets[0].setCell(5, 1, x);
  inOrder.sheets[1].setCell(0, 0, y);
  inOrder.sheets[1].setCell(1, 0, z);
  SstPlan given;
  // Validation fills the plan through the pointer while checking the cells.
  validateWorkbook(inOrder, &given);
  SstPlan planned = planSst(inOrder);
  ASSERT_TRUE(planned.inModelOrder);
  EXPECT_TRUE(given.inModelOrder);
  EXPECT_EQ(given.modelOrderCount, planned.modelOrderCount);
  EXPECT_EQ(given.totalRefs, planned.totalRefs);
  EXPECT_EQ(given.totalRefs, 5u);

  // A string used before the one interned ahead of it: no plan.
  Workbook outOfOrder;
  // The cell at column 0 uses the later index first, so the order of use differs from the order of
  // interning, and the plan passed in keeps its default values.
  uint32_t first = outOfOrder.strings.intern("first"), second = outOfOrder.strings.intern("second");
  outOfOrder.sheets.resize(1);
  outOfOrder.sheets[0].name = "A";
  outOfOrder.sheets[0].setCell(0, 0, second);
  outOfOrder.sheets[0].setCell(0, 1, first);
  SstPlan untouched;
  validateWorkbook(outOfOrder, &untouched);
  EXPECT_FALSE(untouched.inModelOrder);
  EXPECT_EQ(untouched.totalRefs, 0u);
}

}  // namespace
}  // namespace gm::xls
