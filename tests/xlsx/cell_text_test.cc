// A cell's text, escaped and written into its <t>, reads back as the text,
// and a column keeps its width on screen.
#include "xlsx/cell_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cell_text_reading.h"

namespace gm::xlsx {
namespace {

// Each text as written, and read back, after the library's own escapes, as
// a reader with four-digit escapes and one (LibreOffice) with one to four.
TEST(CellText, EscapesWhatTheLibraryWouldPassThroughWrongly) {
  using namespace std::string_literals;
  struct Case {
    const char* label;
    std::string text, written;
  } cases[] = {
      {"plain", "00123", "00123"},
      {"empty", "", ""},
      {"XML and control characters are the library's", "<&>\t\n\x01", "<&>\t\n\x01"},
      {"an escape's look-alike", "_x0041_", "_x005F_x0041_"},
      {"lower-case hex, twice", "a_x00e9__x000D_b", "a_x005F_x00e9__x005F_x000D_b"},
      {"not quite an escape", "_x004 _X0041_ _x0041 _xG041_ _x00411_ _x_ x_",
       "_x004 _X0041_ _x0041 _xG041_ _x00411_ _x_ x_"},
      {"fewer digits, as LibreOffice reads them", "_x1_ _x12_ _x123_", "_x005F_x1_ _x005F_x12_ _x005F_x123_"},
      {"NUL", "a\0b"s, "a_x0000_b"},
      {"U+FFFE and U+FFFF", "\xEF\xBF\xBE|\xEF\xBF\xBF", "_xFFFE_|_xFFFF_"},
      {"other characters with the lead byte 0xEF", "\xEF\xBF\xBD \xEF\xBC\xA1", "\xEF\xBF\xBD \xEF\xBC\xA1"},
      {"a lead byte at the end", "x\xEF\xBF", "x\xEF\xBF"},
      // The "_" that ends a look-alike is the first of the escape after it.
      {"digits, then NUL", "_x0041\0"s, "_x005F_x0041_x0000_"},
      {"digits, then U+FFFE", "_x0041\xEF\xBF\xBE", "_x005F_x0041_xFFFE_"},
      {"digits, then a control character", "_x0041\x01 _x00e9\r", "_x005F_x0041\x01 _x005F_x00e9\r"},
      {"digits, then TAB or LF, which stay", "_x0041\t _x0041\n", "_x0041\t _x0041\n"},
      {"one digit, then a control character", "_x1\x1F", "_x005F_x1\x1F"},
      {"digits, then an escaped look-alike", "_x0041_x0042_", "_x005F_x0041_x005F_x0042_"},
      {"five digits, then NUL", "_x00411\0"s, "_x00411_x0000_"},
      {"no digits, then NUL", "_x\0"s, "_x_x0000_"},
      {"an underscore before NUL", "_\0 __\0"s, "__x0000_ ___x0000_"},
      {"two underscores, then a look-alike", "__x0041_", "__x005F_x0041_"},
      {"an unfinished look-alike, then one", "_x_x0041_", "_x_x005F_x0041_"},
      {"an escape's own text", "_x005F_", "_x005F_x005F_"},
      {"ending in a look-alike's start", "a_x004", "a_x004"},
      {"ending in a look-alike but its last underscore", "_x0041", "_x0041"},
  };
  std::string out = "left over";
  for (const Case& c : cases) {
    escapeCellText(c.text, out);
    EXPECT_EQ(out, c.written) << c.label;
    EXPECT_EQ(out.find('\0'), std::string::npos) << c.label;
    std::string xml = test::libraryControlEscapes(out);
    EXPECT_EQ(test::readEscapes(xml, test::EscapeDigits::kFour), c.text) << c.label << ": " << xml;
    EXPECT_EQ(test::readEscapes(xml, test::EscapeDigits::kOneToFour), c.text) << c.label << ": " << xml;
  }
}

// The reading the cases above are checked with, and the model of the library.
TEST(CellText, TheTestsReadingAndLibraryModelOnKnownTexts) {
  using namespace std::string_literals;
  using test::EscapeDigits;
  EXPECT_EQ(test::readEscapes("_x005F_x0041_x000d_b", EscapeDigits::kFour), "_x0041\rb");
  EXPECT_EQ(test::readEscapes("_x0000__xFFFE__x00e9__x3042_", EscapeDigits::kFour),
            "\0\xEF\xBF\xBE\xC3\xA9\xE3\x81\x82"s);
  EXPECT_EQ(test::readEscapes("_x41_ _X0041_ _x0041", EscapeDigits::kFour), "_x41_ _X0041_ _x0041");
  EXPECT_EQ(test::readEscapes("_x41_ _x1__x00411_", EscapeDigits::kOneToFour), "A \x01_x00411_");
  EXPECT_EQ(test::libraryControlEscapes("\x01\t\n\r\x1F\x7F_"), "_x0001_\t\n_x000D__x001F_\x7F_");
}

// The XML of a <t>: escapeCellText's text with XML's and the control
// characters' escapes; a text that those make longer than a cell holds,
// counted in characters, is refused.
TEST(CellText, TheXmlOfATextAndTheCellsLimitAfterItsEscapes) {
  using namespace std::string_literals;
  struct Case {
    std::string text, xml;
  } cases[] = {
      {"00123 東京", "00123 東京"},
      {"a&b<c>d\"e'", "a&amp;b&lt;c&gt;d\"e'"},
      {"\t\n\r\x01\x1F\x7F", "\t\n_x000D__x0001__x001F_\x7F"},
      {"_x0041_&\0"s, "_x005F_x0041_&amp;_x0000_"},
      {"\xEF\xBF\xBF<", "_xFFFF_&lt;"},
      {"", ""},
  };
  std::string scratch;
  for (const Case& c : cases) {
    std::string out(kMaxXmlBytesPerTextByte * c.text.size(), '?');
    const char* end = writeCellTextXml(c.text, out.data(), scratch);
    ASSERT_NE(end, nullptr) << c.text;
    EXPECT_EQ(std::string(static_cast<const char*>(out.data()), end), c.xml);
  }
  // 32767 characters at most once escaped, of any width: one NUL
  // ("_x0000_") more than fits is refused.
  for (const std::string& unit : {"a"s, "東"s, "😀"s}) {
    for (size_t before : {32760u, 32761u}) {
      std::string text;
      for (size_t i = 0; i < before; ++i) text += unit;
      text += '\0';
      std::vector<char> out(kMaxXmlBytesPerTextByte * text.size());
      EXPECT_EQ(writeCellTextXml(text, out.data(), scratch) != nullptr, before == 32760u) << unit << " " << before;
    }
  }
}

TEST(CellText, ColumnPixelsFromTheModelsWidth) {
  // 1/256 of an 8-pixel character, rounded: the widths AutoFit gives (a
  // text of n half-width units is n × 8 + 7 pixels, rounded up to 1/256).
  struct Case {
    uint16_t width;
    uint32_t pixels;
  } cases[] = {{0, 0}, {224, 7}, {2272, 71}, {5344, 167}, {2048, 64}, {255 * 256, 2040}};
  for (const Case& c : cases) EXPECT_EQ(columnPixels(c.width), c.pixels) << c.width;
}

}  // namespace
}  // namespace gm::xlsx
