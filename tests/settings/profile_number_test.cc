/*
 * Runs readProfileNumber over a table of stored texts and compares the 32-bit number each one
 * gives. The rows are independent, and a failure prints the stored text as its label.
 */
#include "settings/profile_number.h"

#include <gtest/gtest.h>

namespace gm::settings {
namespace {

TEST(ReadProfileNumber, ReadsValuesAsTheWindowsFunctionDoes) {
  struct Case {
    std::string_view stored;
    // Numbers beyond 32 bits wrap modulo 4294967296 rather than stop at the limit: 99999999999
    // less 23 times that is 1215752191, and 2147483648 gives the smallest int32_t.
    int32_t expected;
  } cases[] = {
      {"42", 42},
      {"  42", 42},
      {"+5", 5},
      {"-3", -3},
      {" -7", -7},
      {"\t9", 9},
      {"12abc", 12},
      {"3.7", 3},
      {"1 2", 1},
      {"abc", 0},
      {"-", 0},
      {"+-1", 0},
      {"- 1", 0},
      {"\xEF\xBC\x91", 0},  // full-width one in UTF-8
      {"\x82\x50", 0},      // full-width one in CP932
      {"0x10", 16},
      {"0xff", 255},
      {"0xFFzz", 255},
      {"-0x10", -16},
      {"0x", 0},
      {"0xg", 0},
      {"0X10", 0},  // only a lower-case prefix counts
      {"0o17", 15},
      {"0b101", 5},
      {"0b2", 0},
      {"010", 10},
      {"0", 0},
      {"2147483647", 2147483647},
      {"2147483648", -2147483647 - 1},
      {"4294967295", -1},
      {"4294967296", 0},
      {"-2147483649", 2147483647},
      {"99999999999", 1215752191},
      {"0xFFFFFFFF", -1},
      {"0x100000001", 1},
      {"0000000000000000000000000000000000000000007", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(readProfileNumber(c.stored), c.expected) << "stored: \"" << c.stored << "\"";
}

}  // namespace
}  // namespace gm::settings
