// The text handed to libxlsxwriter reads back as the cell's text, and a
// column keeps its width on screen.
#include "xlsx/cell_text.h"

#include <gtest/gtest.h>

namespace gm::xlsx {
namespace {

TEST(CellText, EscapesWhatTheLibraryWouldPassThroughWrongly) {
  struct Case {
    const char* label;
    std::string text, written;
  } cases[] = {
      {"plain", "00123", "00123"},
      {"empty", "", ""},
      {"XML and control characters are the library's", "<&>\t\n\x01", "<&>\t\n\x01"},
      {"an escape's look-alike", "_x0041_", "_x005F_x0041_"},
      {"lower-case hex, twice", "a_x00e9__x000D_b", "a_x005F_x00e9__x005F_x000D_b"},
      {"not quite an escape", "_x004_ _X0041_ _x0041 _xG041_ x_", "_x004_ _X0041_ _x0041 _xG041_ x_"},
      {"NUL", std::string("a\0b", 3), "a_x0000_b"},
      {"U+FFFE and U+FFFF", "\xEF\xBF\xBE|\xEF\xBF\xBF", "_xFFFE_|_xFFFF_"},
      {"other characters with the lead byte 0xEF", "\xEF\xBF\xBD \xEF\xBC\xA1", "\xEF\xBF\xBD \xEF\xBC\xA1"},
      {"a lead byte at the end", "x\xEF\xBF", "x\xEF\xBF"},
  };
  std::string out = "left over";
  for (const Case& c : cases) {
    escapeCellText(c.text, out);
    EXPECT_EQ(out, c.written) << c.label;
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
