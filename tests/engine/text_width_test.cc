#include "engine/text_width.h"

#include <gtest/gtest.h>

namespace gm::engine {
namespace {

TEST(TextWidth, CountsFullWidthAsTwoAndTakesTheWidestLine) {
  struct Case {
    const char* text;
    uint32_t units;
  } cases[] = {
      {"", 0},
      {"00123", 5},
      {"日本語", 6},
      {"ｶﾀｶﾅ", 4},  // half-width katakana
      {"Ａ１", 4},  // full-width forms
      {"①㈱髙", 6},
      {"café", 4},     // Latin letters are half-width
      {"e\u0301", 1},  // a combining accent adds nothing
      {"±×§", 6},      // Latin-1 signs a Japanese font draws full-width
      {"ab\nlonger line\nc", 11},
      {"abc\r\nde", 3},
      {"短い\nlonger", 6},
      {"\xF0\x9F\x98\x80", 2},          // outside the BMP
      {"\u3000\u2FFF\uEFFF\uFF61", 7},  // the full-width block's edges, and a half-width neighbour
      {"\u200B\uFE0F", 0},              // zero-width characters and a variation selector
      // Long enough for the 8-byte steps, with the break or the wide
      // character inside or after a step.
      {"abcdefghij\nabcdefghijklmnop", 16},
      {"abcdefg\nabcdefghijklmnopqrstu", 21},
      {"0123456789abcdef日本", 20},
      {"0123456日本789abcdefgh", 22},
  };
  for (const Case& c : cases) EXPECT_EQ(widestLineUnits(c.text), c.units) << c.text;
}

TEST(TextWidth, ColumnWidthAddsPaddingAndStopsAt255Characters) {
  // ceil((8u + 7) / 8 × 256) = 256u + 224.
  EXPECT_EQ(autoFitColumnWidth(0), 224);
  EXPECT_EQ(autoFitColumnWidth(5), 5 * 256 + 224);
  EXPECT_EQ(autoFitColumnWidth(254), 254 * 256 + 224);
  EXPECT_EQ(autoFitColumnWidth(255), 255 * 256);
  EXPECT_EQ(autoFitColumnWidth(65534), 255 * 256);
}

}  // namespace
}  // namespace gm::engine
