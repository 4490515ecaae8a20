// Which encoding a file is read in, and what happens to bytes that it
// cannot decode.
#include <gtest/gtest.h>

#include "base/utf8.h"
#include "engine/import/encoding_detector.h"
#include "engine/import/import_fakes.h"
#include "engine/import/text_import.h"
#include "platform/cp932.h"

namespace gm::engine::test {
namespace {

// Runs whole imports from faked byte sources and compares the reported encoding, the cells that
// reached the sink and the count of undecodable bytes, which counts source bytes and not
// replacement characters. Other tests call the census, the choice made from it and the CP932
// tables directly, which separates a counting or mapping error from an import error. This constant
// is U+FFFD in UTF-8, the replacement the expected texts contain.
const std::string kFffd = "\xEF\xBF\xBD";

// Works on code units, so a lone surrogate goes out unchanged. あ (U+3042) becomes 42 30 in
// little-endian order, 30 42 in big-endian.
std::string utf16(std::u16string_view text, bool bigEndian, bool bom = true) {
  std::string out;
  if (bom) out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : text) {
    char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

struct Case {
  const char* label;
  std::string input;
  TextEncoding encoding;
  std::string cells;
  uint64_t undecodable;
};

TEST(ImportEncoding, DetectionAndDecoding) {
  // 98 sequences that are well-formed UTF-8 and two bytes that are not.
  const std::string kLookAlikes = repeat("\xE3\x81\x82", 98) + "\x82\xA0";
  // The converter supplies the expected text and count for these bytes, so the case pins the
  // choice of encoding and the agreement with cp932ToUtf8. The count must be filled in before the
  // table copies it.
  size_t kLookAlikesUndecodable = 0;
  cp932ToUtf8(kLookAlikes, &kLookAlikesUndecodable);
  // A failed CP932 pair costs only its lead byte: after 82 the comma still separates fields, and
  // 85 40 gives a replacement and then "@", so with the 80 the count is 3. In UTF-8 the cut-off E3
  // 81 is replaced once but counts as 2 bytes.
  const Case cases[] = {
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "あ,b",
       TextEncoding::Utf8, "0,0=あ | 0,1=b", 0},
      {"UTF-8 mark before ASCII only",
       "\xEF\xBB\xBF"
       "a",
       TextEncoding::Utf8, "0,0=a", 0},
      {"UTF-16 LE mark", utf16(u"あ,😀\r\n\"c,d\"", false), TextEncoding::Utf16LE, "0,0=あ | 0,1=😀 | 1,0=c,d", 0},
      {"UTF-16 BE mark", utf16(u"東京\tx,y", true), TextEncoding::Utf16BE, "0,0=東京\tx | 0,1=y", 0},
      {"UTF-16 lone surrogates",
       utf16(u"a\xD800,\xDC00"
             u"b,\xD83D",
             false),
       TextEncoding::Utf16LE, "0,0=a" + kFffd + " | 0,1=" + kFffd + "b | 0,2=" + kFffd, 6},
      {"UTF-16 odd last byte", utf16(u"a", false) + "x", TextEncoding::Utf16LE, "0,0=a" + kFffd, 1},
      {"UTF-8 without mark", "東京,①,ｱ", TextEncoding::Utf8, "0,0=東京 | 0,1=① | 0,2=ｱ", 0},
      {"CP932 with NEC and IBM extensions", "\x93\x8c\x8b\x9e,\x87\x40,\x87\x8a,\xfb\xfc,\x81\x60,\xb1",
       TextEncoding::Cp932, "0,0=東京 | 0,1=① | 0,2=㈱ | 0,3=髙 | 0,4=～ | 0,5=ｱ", 0},
      {"CP932 undecodable bytes", "\x80,a\x82,\x85\x40", TextEncoding::Cp932,
       "0,0=" + kFffd + " | 0,1=a" + kFffd + " | 0,2=" + kFffd + "@", 3},
      {"pure ASCII reads as CP932", "a,b", TextEncoding::Cp932, "0,0=a | 0,1=b", 0},
      {"99 of 100 well-formed is UTF-8", repeat("あ", 99) + "\x80", TextEncoding::Utf8,
       "0,0=" + repeat("あ", 99) + kFffd, 1},
      {"98 of 100 well-formed is CP932", kLookAlikes, TextEncoding::Cp932, "0,0=" + cp932ToUtf8(kLookAlikes),
       kLookAlikesUndecodable},
      {"UTF-8 ill-formed piece is one replacement", "\xE3\x81," + repeat("あ", 200), TextEncoding::Utf8,
       "0,0=" + kFffd + " | 0,1=" + repeat("あ", 200), 2},
  };
  for (const Case& c : cases) {
    for (const SourceShape& shape : kShapes) {
      // In pieces of one byte, marks and multi-byte characters arrive split between reads, which
      // must not change the result. Source and sink keep state, so each run needs new ones.
      StringSource source(c.input, shape.pieceSize, shape.seekable);
      RecordingSink sink;
      TextImportReport report = importText(source, commaOptions(), sink);
      EXPECT_EQ(report.encoding, c.encoding) << c.label << " (" << shape.name << ")";
      EXPECT_EQ(sink.render(), c.cells) << c.label << " (" << shape.name << ")";
      EXPECT_EQ(report.undecodableBytes, c.undecodable) << c.label << " (" << shape.name << ")";
    }
  }
}

// ASCII counts on neither side: "a" is skipped, あ and the emoji are the 2 well-formed sequences.
// With false as second argument, a cut-off tail is not held against the text.
TEST(ImportEncoding, CensusCountsSequencesNotBytes) {
  Utf8Census census = takeUtf8Census("aあ\xF0\x9F\x98\x80\x80\xE3\x81", true);
  EXPECT_EQ(census.wellFormed, 2u);
  EXPECT_EQ(census.illFormed, 2u);  // the stray 80, the cut-off E3 81
  EXPECT_EQ(takeUtf8Census("a\xE3\x81", false).illFormed, 0u) << "cut off by the window, not ill-formed";
  // ASCII alone leaves the choice open; the import then reports CP932, as the pure ASCII case
  // above shows. The next two lines hold the threshold from both sides.
  EXPECT_EQ(chooseEncoding(Utf8Census{}), std::nullopt);
  EXPECT_EQ(chooseEncoding(Utf8Census{99, 1}), TextEncoding::Utf8);
  EXPECT_EQ(chooseEncoding(Utf8Census{98, 2}), TextEncoding::Cp932);
}

// The decision waits for the first non-ASCII byte, however far in it is.
TEST(ImportEncoding, DecidesFromTheFirstNonAsciiBytesOnward) {
  const std::string ascii = repeat("0123456789abcdef", 8) + "\n";
  for (bool seekable : {false, true}) {
    // 60001 lines stay below the sheet's 65536 rows, so the last one still reaches the sink. Its
    // bytes are ill-formed as UTF-8, which decides for CP932.
    GeneratedSource source("", ascii, 60000, "\x93\x8c\x8b\x9e\n", seekable);  // 7.7 MB of ASCII first
    CountingSink sink;
    TextImportReport report = importText(source, commaOptions(), sink);
    EXPECT_EQ(report.encoding, TextEncoding::Cp932);
    EXPECT_EQ(sink.last.text, "東京");
    EXPECT_EQ(report.undecodableBytes, 0u);
  }
}

// A file whose encoding changes after the bytes the decision looked at
// keeps every field; what UTF-8 cannot decode is replaced and counted.
TEST(ImportEncoding, LaterBytesInAnotherEncodingAreCountedNotDropped) {
  const std::string utf8Line = repeat("あ", 30) + "\n";  // 91 bytes, 5.9 MB before the CP932 line
  CountingSink sink;
  GeneratedSource source("", utf8Line, 65000, "\x93\x8c\n", false);
  TextImportReport report = importText(source, commaOptions(), sink);
  EXPECT_EQ(report.encoding, TextEncoding::Utf8);
  EXPECT_EQ(sink.count, 65001u);
  // Neither 93 nor 8C can start a UTF-8 sequence, so each is an ill-formed piece with its own
  // replacement.
  EXPECT_EQ(sink.last.text, kFffd + kFffd);
  EXPECT_EQ(report.undecodableBytes, 2u);

  CountingSink beyond;
  // With 70000 lines before it, the CP932 line lies among the 4465 records left out.
  GeneratedSource pastLastRow("", utf8Line, 70000, "\x93\x8c\n", false);
  TextImportReport beyondReport = importText(pastLastRow, commaOptions(), beyond);
  EXPECT_EQ(beyondReport.recordsLeftOut, 70001u - 65536u);
  EXPECT_EQ(beyondReport.undecodableBytes, 0u) << "only bytes that reach a cell are decoded";
}

// The lookup tables hold exactly the converter's mapping.
TEST(ImportEncoding, Cp932TablesMatchTheConverter) {
  const Cp932Tables& t = cp932Tables();
  auto utf8Of = [](char16_t c) {
    std::string s;
    appendUtf8(c, s);
    return s;
  };
  // Each byte or pair the converter decodes whole must be in the tables,
  // with the same character, and nothing else.
  auto check = [&](std::string bytes, char16_t fromTable) {
    size_t bad = 0;
    std::string expected = cp932ToUtf8(bytes, &bad);
    if (bad == 0)
      EXPECT_EQ(utf8Of(fromTable), expected) << std::hex << int(uint8_t(bytes[0])) << " " << bytes.size();
    else
      EXPECT_EQ(fromTable, Cp932Tables::kNone) << std::hex << int(uint8_t(bytes[0])) << " " << bytes.size();
  };
  int pairs = 0;
  for (int b = 0; b < 256; ++b) {
    auto lead = static_cast<unsigned char>(b);
    if (!t.isLead(lead)) {
      check(std::string(1, static_cast<char>(b)), t.single[b]);
      continue;
    }
    for (int trail = 0; trail < 256; ++trail) {
      char16_t c = t.decodePair(lead, static_cast<unsigned char>(trail));
      // Braces make a string of exactly these two bytes, even when the trail byte is 0.
      check(std::string{static_cast<char>(b), static_cast<char>(trail)}, c);
      pairs += c != Cp932Tables::kNone;
    }
  }
  // Empty tables would agree with a converter that refuses everything; this floor rules that out.
  EXPECT_GT(pairs, 7000);
}

}  // namespace
}  // namespace gm::engine::test
