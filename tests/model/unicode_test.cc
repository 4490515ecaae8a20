// UTF-8 to UTF-16 as the file counts characters; malformed input (which the
// model should never hold) becomes U+FFFD instead of shifting what follows.
#include <gtest/gtest.h>

#include "model/unicode.h"

namespace gm::model {
namespace {

TEST(Unicode, Utf8ToUtf16) {
  struct Case {
    const char* label;
    std::string utf8;
    std::vector<uint16_t> units;
  } cases[] = {
      {"ascii", "A0", {0x41, 0x30}},
      {"two-byte", "\xC3\xA9", {0xE9}},
      {"three-byte", "表", {0x8868}},
      {"four-byte is a surrogate pair", "\xF0\xA0\xAE\xB7", {0xD842, 0xDFB7}},
      {"stray continuation byte",
       "a\x80"
       "b",
       {0x61, 0xFFFD, 0x62}},
      {"truncated sequence at the end", "a\xE8\xA1", {0x61, 0xFFFD, 0xFFFD}},
      {"overlong form", "\xC0\xAF", {0xFFFD, 0xFFFD}},
      {"encoded surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"NUL is a character", std::string("a\0b", 3), {0x61, 0, 0x62}},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> out = {0x7777};  // appends after what is there
    appendUtf16(c.utf8, out);
    std::vector<uint16_t> expected = {0x7777};
    expected.insert(expected.end(), c.units.begin(), c.units.end());
    EXPECT_EQ(out, expected) << c.label;
  }
}

}  // namespace
}  // namespace gm::model
