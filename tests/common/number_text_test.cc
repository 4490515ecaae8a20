#include "common/number_text.h"

#include <gtest/gtest.h>

#include "common/error.h"

namespace gm {
namespace {

TEST(NumberText, StartRowAndColumnGrammar) {
  struct Case { const char* text; int16_t value; } valid[] = {
      {"0", 0}, {"2", 2}, {"-3", -3}, {"+5", 5}, {"  7 ", 7}, {"\t12", 12}, {"2.5", 2},
      {"3.5", 4}, {"-0.5", 0}, {".5", 0}, {"1.", 1}, {"32767", 32767}, {"-32768", -32768},
      {"007", 7}};
  for (const Case& c : valid) EXPECT_EQ(textToInt16(c.text), c.value) << c.text;

  struct Bad { const char* text; int32_t number; } invalid[] = {
      {"", 13}, {" ", 13}, {"abc", 13}, {"12abc", 13}, {"1e3", 13}, {"--1", 13}, {"+", 13},
      {".", 13}, {"1 2", 13}, {"１", 13}, {"0x10", 13}, {"1,000", 13},
      {"32768", 6}, {"-32769", 6}, {"99999999999999999999", 6}, {"32767.5", 6}};
  for (const Bad& c : invalid) {
    try {
      textToInt16(c.text);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), c.number) << c.text;
    }
  }
}

TEST(NumberText, ExponentOnlyWhenTheGrammarAllowsIt) {
  NumberGrammar withExponent{true};
  EXPECT_EQ(parseNumber("1e3", withExponent), 1000.0);
  EXPECT_EQ(parseNumber(" 2.5E-1 ", withExponent), 0.25);
  EXPECT_EQ(parseNumber("1e-400", withExponent), 0.0);
  EXPECT_FALSE(parseNumber("1e", withExponent));
  EXPECT_FALSE(parseNumber("e3", withExponent));
  EXPECT_FALSE(parseNumber("1e3"));
}

}  // namespace
}  // namespace gm
