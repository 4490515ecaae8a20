// Fixed-width records: positions in CP932 single-byte units, double-byte
// characters across boundaries, padding, and UTF-8 input.
#include <gtest/gtest.h>

#include "engine/import/import_fakes.h"
#include "engine/import/text_import.h"

namespace gm::engine::test {
namespace {

// Cuts records at given start positions and compares the cells that reach the sink, with each case
// run in every shape of kShapes. Positions count the bytes a character takes in CP932, also when
// the input is UTF-8 or UTF-16, and a character belongs whole to the column it begins in. Line
// ends still separate records, but quotes, commas and tabs are plain text.
struct Case {
  const char* label;
  std::vector<int32_t> starts;
  std::string input;
  std::string cells;
};

// With starts 0, 2, 3 and "aあbc", あ begins at 1 and covers 1 and 2, so it stays in column 0; no
// character begins at 2, and b at 3 opens column 2. In the UTF-8 case with starts 0, 3, 4, 6, the
// emoji, which CP932 lacks, must fill 4 and 5: counted as one, it would let b begin at 5 and join
// it in column 2.
TEST(FixedWidthImport, Cases) {
  // あ is 82 A0, 東 93 8C, ｱ B1, U+3000 81 40 in CP932.
  const Case cases[] = {
      {"columns from their starts", {0, 3, 6}, "abcdefghij", "0,0=abc | 0,1=def | 0,2=ghij"},
      {"short record", {0, 3, 6}, "abcd\nab", "0,0=abc | 0,1=d | 1,0=ab"},
      {"trailing blanks are padding", {0, 4, 8}, " ab cd  ef    ", "0,0= ab | 0,1=cd | 0,2=ef"},
      {"all-blank field makes no cell", {0, 3}, "   x", "0,1=x"},
      {"full-width blank is kept", {0, 3}, "a\x81\x40z", "0,0=a\xE3\x80\x80 | 0,1=z"},
      {"double-byte character on a boundary stays whole",
       {0, 2},
       "a\x82\xA0"
       "b",
       "0,0=aあ | 0,1=b"},
      {"double-byte characters within columns",
       {0, 3},
       "a\x82\xA0\x82\xA0"
       "b",
       "0,0=aあ | 0,1=あb"},
      {"a column no character begins in stays empty",
       {0, 2, 3},
       "a\x82\xA0"
       "bc",
       "0,0=aあ | 0,2=bc"},
      {"half-width katakana is one byte", {0, 1, 2}, "\xB1\xB2\xB3", "0,0=ｱ | 0,1=ｲ | 0,2=ｳ"},
      {"equal starts open no column", {0, 3, 3, 6}, "abcdefgh", "0,0=abc | 0,1=def | 0,2=gh"},
      {"starts out of order are sorted", {6, 0, 3}, "abcdefgh", "0,0=abc | 0,1=def | 0,2=gh"},
      {"text before the first start joins column 0", {2, 5}, "abcdefg", "0,0=abcde | 0,1=fg"},
      {"no starts: the record is one field", {}, "ab  c ", "0,0=ab  c"},
      {"quotes and delimiters are ordinary", {0, 4}, "\"a,\"b\tc", "0,0=\"a,\" | 0,1=b\tc"},
      {"line ends and empty lines", {0, 1}, "ab\r\n\r\ncd\rx\n", "0,0=a | 0,1=b | 2,0=c | 2,1=d | 3,0=x"},
      {"blanks inside a field are kept", {0, 6}, "a  b  c", "0,0=a  b | 0,1=c"},
      {"lead byte without its pair",
       {0, 1},
       "\x82"
       "1\x82",
       "0,0=\xEF\xBF\xBD | 0,1=1\xEF\xBF\xBD"},
      {"UTF-8 counts CP932 widths", {0, 3, 4, 6}, "aあｱ😀b€", "0,0=aあ | 0,1=ｱ | 0,2=😀 | 0,3=b€"},
      {"UTF-8 half-width katakana is one wide", {0, 1, 2}, "ｱｲｳ", "0,0=ｱ | 0,1=ｲ | 0,2=ｳ"},
      {"UTF-8 character on a boundary stays whole", {0, 1, 2}, "東京x", "0,0=東 | 0,2=京x"},
  };
  for (const Case& c : cases) {
    for (const SourceShape& shape : kShapes) {
      StringSource source(c.input, shape.pieceSize, shape.seekable);
      RecordingSink sink;
      importText(source, fixedOptions(c.starts), sink);
      EXPECT_EQ(sink.render(), c.cells) << c.label << " (" << shape.name << ")";
    }
  }
}

TEST(FixedWidthImport, Utf16InputCountsLikeUtf8) {
  std::string bytes = "\xFF\xFE";
  for (char16_t u : std::u16string_view(u"aあb  \r\nｱx")) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  // Pieces of 3 bytes end in the middle of a two-byte unit every other time, so the odd byte has
  // to be kept for the next read.
  StringSource source(bytes, 3, true);
  RecordingSink sink;
  importText(source, fixedOptions({0, 3}), sink);
  // a and あ fill positions 0 to 2, so b opens column 1 and the blanks after it are dropped. ｱx is
  // only two wide, which leaves row 1 without a second cell.
  EXPECT_EQ(sink.render(), "0,0=aあ | 0,1=b | 1,0=ｱx");
}

}  // namespace
}  // namespace gm::engine::test
