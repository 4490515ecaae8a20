/*
 * Checks that narrowing, adding, subtracting and rounding to 16 bits raise an error when the
 * result does not fit, instead of wrapping round.
 */
#include "common/int16.h"

#include <gtest/gtest.h>

#include "base/error.h"

namespace gm {
namespace {

TEST(Int16, NarrowingRaisesOverflowOutsideTheRange) {
  EXPECT_EQ(toInt16(32767), 32767);
  EXPECT_EQ(toInt16(-32768), -32768);
  // The low 16 bits of 2^40 are all zero, so a plain cast would quietly give 0.
  for (int64_t v : {int64_t{32768}, int64_t{-32769}, int64_t{1} << 40}) {
    try {
      toInt16(v);
      ADD_FAILURE() << v;
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), 6) << v;
      EXPECT_EQ(e.description(), "オーバーフローしました。");
    }
  }
  EXPECT_THROW(addInt16(32767, 1), Error);
  EXPECT_EQ(subInt16(-32767, 1), -32768);
}

TEST(Int16, RoundsHalfToEven) {
  struct Case {
    double in;
    int16_t out;
  } cases[] = {{0.5, 0},   {1.5, 2}, {2.5, 2},  {3.5, 4},    {-0.5, 0},        {-1.5, -2},
               {-2.5, -2}, {0.3, 0}, {0.51, 1}, {2.4999, 2}, {32767.4, 32767}, {-32768.5, -32768}};
  for (const Case& c : cases) EXPECT_EQ(roundToInt16(c.in), c.out) << c.in;
  // The tie goes to the even neighbour, which is out of range here, while -32768.5 above lands on
  // -32768 and fits.
  EXPECT_THROW(roundToInt16(32767.5), Error);  // rounds to 32768
  EXPECT_THROW(roundToInt16(-32769), Error);
  EXPECT_THROW(roundToInt16(std::numeric_limits<double>::quiet_NaN()), Error);
}

}  // namespace
}  // namespace gm
