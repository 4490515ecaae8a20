#include "common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/error.h"

namespace gm {
namespace {

// 400 zeros put a number past a double's range (about 1e308 up, 1e-324
// down) without any exponent, or bring an exponent back into range.
const std::string kZeros(400, '0');

TEST(NumberText, StartRowAndColumnGrammar) {
  struct Case {
    std::string text;
    int16_t value;
  } valid[] = {{"0", 0},
               {"2", 2},
               {"-3", -3},
               {"+5", 5},
               {"  7 ", 7},
               {"\t12", 12},
               {"2.5", 2},
               {"3.5", 4},
               {"-0.5", 0},
               {".5", 0},
               {"1.", 1},
               {"32767", 32767},
               {"-32768", -32768},
               {"007", 7},
               {kZeros + "7", 7},
               // Too small for a double: as good as zero, whatever the sign.
               {"0." + kZeros + "1", 0},
               {"-0." + kZeros + "1", 0},
               {"." + kZeros + "1", 0},
               {"+." + kZeros + "9", 0}};
  for (const Case& c : valid) {
    try {
      EXPECT_EQ(textToInt16(c.text), c.value) << c.text;
    } catch (const Error& e) {
      ADD_FAILURE() << "refused " << c.text << " with " << e.number();
    }
  }

  struct Bad {
    std::string text;
    int32_t number;
  } invalid[] = {{"", 13},
                 {" ", 13},
                 {"abc", 13},
                 {"12abc", 13},
                 {"1e3", 13},
                 {"--1", 13},
                 {"+", 13},
                 {".", 13},
                 {"1 2", 13},
                 {"１", 13},
                 {"0x10", 13},
                 {"1,000", 13},
                 {"32768", 6},
                 {"-32769", 6},
                 {"99999999999999999999", 6},
                 {"32767.5", 6},
                 // Too large for a double: an overflow, not zero, however many places follow.
                 {"1" + kZeros, 6},
                 {"-1" + kZeros, 6},
                 {"1" + kZeros + ".5", 6},
                 {"1" + kZeros + "." + kZeros + "1", 6},
                 {"1" + kZeros + "e-10", 13},
                 {"0." + kZeros + "1e5", 13}};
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
  struct Case {
    std::string text;
    double value;
  } valid[] = {{"1e3", 1000.0},
               {" 2.5E-1 ", 0.25},
               {"1e-400", 0.0},
               {"-1e-400", -0.0},
               {"1e400", HUGE_VAL},
               {"-1E+400", -HUGE_VAL},
               {"4.9e-324", 4.9e-324},
               // Out of range by the digits against the exponent's sign, and back in range.
               {"1" + kZeros + "e-10", HUGE_VAL},
               {"-1" + kZeros + "E-10", -HUGE_VAL},
               {"1" + kZeros + "e-400", 1.0},
               {"0." + kZeros + "1e10", 0.0},
               {"-." + kZeros + "1E+10", -0.0},
               {"0." + kZeros + "1e401", 1.0}};
  for (const Case& c : valid) {
    std::optional<double> value = parseNumber(c.text, withExponent);
    ASSERT_TRUE(value) << c.text;
    EXPECT_EQ(*value, c.value) << c.text;
    EXPECT_EQ(std::signbit(*value), std::signbit(c.value)) << c.text;
  }
  for (const char* text : {"1e", "e3", "1e+", "1e3.5", ".e1"}) EXPECT_FALSE(parseNumber(text, withExponent)) << text;
  EXPECT_FALSE(parseNumber("1e3"));
}

}  // namespace
}  // namespace gm
