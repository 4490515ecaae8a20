/*
 * Checks the conversion between UTF-8 and CP932 in both directions, and the width of single
 * characters. Text with a mapping must survive both ways with a count of 0; what has none becomes
 * "?" or U+FFFD, and each replacement is counted.
 */
#include "common/cp932.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

TEST(Cp932, MicrosoftMappingWithExtensions) {
  struct Case {
    std::string cp932;
    std::string utf8;
  } cases[] = {
      {"\x82\xa0", "あ"}, {"\x93\x8c\x8b\x9e", "東京"}, {"\x87\x40", "①"},  // NEC special characters
      {"\x87\x8a", "㈱"}, {"\xfb\xfc", "髙"},                               // IBM extension
      {"\x81\x60", "～"},                                                   // U+FF5E, not U+301C
      {"\xb1", "ｱ"},                                                        // half-width katakana
      {"abc", "abc"},
  };
  for (const Case& c : cases) {
    // Starts at 99 so that the 0 expected below must have been written by the call.
    size_t bad = 99;
    EXPECT_EQ(cp932ToUtf8(c.cp932, &bad), c.utf8) << c.utf8;
    EXPECT_EQ(bad, 0u);
    size_t replaced = 99;
    EXPECT_EQ(utf8ToCp932(c.utf8, &replaced), c.cp932) << c.utf8;
    EXPECT_EQ(replaced, 0u);
  }
}

TEST(Cp932, UnmappableCharactersAndBytes) {
  size_t replaced = 0;
  EXPECT_EQ(utf8ToCp932("a😀b€c", &replaced), "a?b?c");
  EXPECT_EQ(replaced, 2u);
  size_t bad = 0;
  EXPECT_EQ(cp932ToUtf8("a\x82", &bad), "a\xEF\xBF\xBD");  // lead byte at the end
  EXPECT_EQ(bad, 1u);
  EXPECT_EQ(cp932ToUtf8(std::string("x\x80y", 3), &bad), "x\xEF\xBF\xBDy");
  EXPECT_EQ(bad, 1u);
}

TEST(Cp932, WidthInSingleBytePositions) {
  EXPECT_EQ(cp932Width(U'A'), 1);
  EXPECT_EQ(cp932Width(U'ｱ'), 1);
  EXPECT_EQ(cp932Width(U'東'), 2);
  // No CP932 mapping exists here, yet the width is 2, although the conversion writes a single "?".
  EXPECT_EQ(cp932Width(U'😀'), 2);
}

}  // namespace
}  // namespace gm
