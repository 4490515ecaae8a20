// What the console writer passes on at once and what waits for the rest of
// a character (platform/console_text.h).
#include "platform/console_text.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

TEST(ConsoleText, OnlyWholeCharactersArePassedOn) {
  struct Case {
    std::string text;
    size_t complete;
  } cases[] = {
      {"", 0},
      {"abc\n", 4},
      {"表", 3},
      {"a\xE8\xA1", 1},  // 表 without its last byte
      {"a\xE8", 1},
      {"\xF0\x9F\x98\x80", 4},  // 😀
      {"x\xF0\x9F\x98", 1},
      {"\xC3\xA9", 2},
      {"ab\xC3", 2},
      {"\x80\x80\x80\x80", 4},  // stray continuation bytes: nothing to wait for
      {"a\xFF", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(completeUtf8Prefix(c.text), c.complete) << testing::PrintToString(c.text);
}

}  // namespace
}  // namespace gm
