#include "platform/cp932.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"

namespace gm {
namespace {

// The tables are built from long runs of the converter's answers: each entry
// must still be what the converter says of that byte or pair alone.
TEST(Cp932, TablesAgreeWithTheConverterOnEverySequence) {
  auto alone = [](std::string_view bytes) -> char16_t {
    std::string utf8;
    if (convertCp932ToUtf8(bytes, utf8) != bytes.size()) return Cp932Tables::kNone;
    const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
    if (utf8.size() == 1 && u[0] < 0x80) return u[0];
    if (utf8.size() == 2) return static_cast<char16_t>((u[0] & 0x1F) << 6 | (u[1] & 0x3F));
    if (utf8.size() == 3) return static_cast<char16_t>((u[0] & 0x0F) << 12 | (u[1] & 0x3F) << 6 | (u[2] & 0x3F));
    return Cp932Tables::kNone;
  };
  const Cp932Tables& t = cp932Tables();
  int pairs = 0;
  for (int first = 0; first < 256; ++first) {
    const char lead = static_cast<char>(first);
    if (!t.isLead(static_cast<unsigned char>(first))) {
      ASSERT_EQ(t.single[first], alone(std::string_view(&lead, 1))) << first;
      continue;
    }
    for (int second = 0; second < 256; ++second) {
      const char pair[] = {lead, static_cast<char>(second)};
      const bool trail = second >= 0x40 && second <= 0xFC && second != 0x7F;
      const char16_t expected = trail ? alone(std::string_view(pair, 2)) : Cp932Tables::kNone;
      ASSERT_EQ(t.decodePair(static_cast<unsigned char>(first), static_cast<unsigned char>(second)), expected)
          << first << " " << second;
      pairs += expected != Cp932Tables::kNone;
    }
  }
  EXPECT_GT(pairs, 7000) << "the JIS rows, the NEC and IBM extensions";
}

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

// Windows' own code page 932 decodes 0x80 as U+0080 (and some versions 0xA0
// and 0xFD-0xFF as U+F8F0-U+F8F3); glibc has no character for them. Every
// build must agree, so that a file gives the same cells everywhere: none of
// them is a character, either way.
TEST(Cp932, BytesWithoutACharacterOnAnySystem) {
  for (unsigned char b : {0x80, 0xA0, 0xFD, 0xFE, 0xFF}) {
    size_t bad = 0;
    EXPECT_EQ(cp932ToUtf8(std::string(1, static_cast<char>(b)), &bad), "\xEF\xBF\xBD") << int{b};
    EXPECT_EQ(bad, 1u) << int{b};
    EXPECT_EQ(cp932Tables().single[b], Cp932Tables::kNone) << int{b};
  }
  for (const char* utf8 : {"\u0080", "\uF8F0", "\uF8F1", "\uF8F2", "\uF8F3"}) {
    size_t replaced = 0;
    EXPECT_EQ(utf8ToCp932(utf8, &replaced), "?") << utf8;
    EXPECT_EQ(replaced, 1u) << utf8;
  }
}

// glibc encodes a few characters that CP932 never decodes to as their
// look-alikes' bytes; Windows would refuse them. Every build encodes them
// as glibc does, while the bytes still decode to the look-alikes.
TEST(Cp932, LookAlikesEncodeOneWayOnAnySystem) {
  struct Case {
    const char* utf8;
    std::string cp932;
    const char* decoded;
  } cases[] = {
      {"¥", "\x5C", "\\"},     {"‾", "\x7E", "~"},      {"〜", "\x81\x60", "～"},
      {"−", "\x81\x7C", "－"}, {"¢", "\x81\x91", "￠"}, {"£", "\x81\x92", "￡"},
      {"¬", "\x81\xCA", "￢"}, {"—", "\x81\x5C", "―"},  {"‖", "\x81\x61", "∥"},
  };
  for (const Case& c : cases) {
    size_t replaced = 99;
    EXPECT_EQ(utf8ToCp932(c.utf8, &replaced), c.cp932) << c.utf8;
    EXPECT_EQ(replaced, 0u) << c.utf8;
    EXPECT_EQ(cp932ToUtf8(c.cp932), c.decoded) << c.utf8;
  }
}

TEST(Cp932, WidthInSingleBytePositions) {
  EXPECT_EQ(cp932Width(U'A'), 1);
  EXPECT_EQ(cp932Width(U'ｱ'), 1);
  EXPECT_EQ(cp932Width(U'東'), 2);
  EXPECT_EQ(cp932Width(U'😀'), 2);
}

}  // namespace
}  // namespace gm
