/*
 * Checks the table of 256 pairs that describes the columns of a text import. With data type 1 the
 * pairs are simply numbered; with data type 2 they hold running sums of the field lengths. Lists
 * that do not fit are refused with a reason and a number, and the last test covers the table's
 * Variant form.
 */
#include "export/field_info.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

using Entry = std::pair<int16_t, int16_t>;

TEST(FieldInfo, DelimitedNumbersTheColumnsWhateverTheFieldList) {
  FieldInfoTable t = buildFieldInfo(1, {4, 10}, 2);
  for (int k = 0; k < 256; ++k) EXPECT_EQ(t[k], Entry(k, 2)) << k;
}

TEST(FieldInfo, FixedWidthStartPositions) {
  // A start is the sum of the lengths before it: 0, 4, 4 + 10 = 14, 14 + 5 = 19. The total, 21,
  // then fills the entries left over.
  FieldInfoTable t = buildFieldInfo(2, {4, 10, 5, 2}, 4);
  EXPECT_EQ(t[0], Entry(0, 2));
  EXPECT_EQ(t[1], Entry(4, 2));
  EXPECT_EQ(t[2], Entry(14, 2));
  EXPECT_EQ(t[3], Entry(19, 2));
  for (int k = 4; k < 256; ++k) EXPECT_EQ(t[k], Entry(21, 2)) << k;

  FieldInfoTable empty = buildFieldInfo(2, {}, 0);
  for (int k = 0; k < 256; ++k) EXPECT_EQ(empty[k], Entry(0, 2));

  // Exactly 256 fields: every entry is a field's start; the total stands in none.
  std::vector<int16_t> lengths(256, 3);
  FieldInfoTable full = buildFieldInfo(2, lengths, 256);
  for (int k = 0; k < 256; ++k) EXPECT_EQ(full[k], Entry(3 * k, 2));
  // Only the first gFieldCount entries count.
  FieldInfoTable partial = buildFieldInfo(2, {4, 10, 5}, 1);
  EXPECT_EQ(partial[1], Entry(4, 2));
  EXPECT_EQ(partial[255], Entry(4, 2));
}

TEST(FieldInfo, RefusesListsTheTableCannotDescribe) {
  struct Case {
    std::vector<int16_t> lengths;
    FieldListRefused::Reason reason;
    // The field count for TooManyFields, the summed length for TotalTooLong: 256 × 200 = 51200.
    int64_t value;
  } cases[] = {
      {std::vector<int16_t>(257, 1), FieldListRefused::Reason::TooManyFields, 257},
      {{32767, 1}, FieldListRefused::Reason::TotalTooLong, 32768},
      {std::vector<int16_t>(256, 200), FieldListRefused::Reason::TotalTooLong, 51200},
  };
  for (const Case& c : cases) {
    try {
      buildFieldInfo(2, c.lengths, static_cast<int16_t>(c.lengths.size()));
      ADD_FAILURE() << c.value;
    } catch (const FieldListRefused& r) {
      EXPECT_EQ(r.reason, c.reason);
      EXPECT_EQ(r.value, c.value);
    }
  }
  // 32767 is the largest int16_t, so this total is still accepted.
  EXPECT_NO_THROW(buildFieldInfo(2, {32767}, 1));
}

TEST(FieldInfo, VariantFormIsAnArrayOfPairsOf16BitIntegers) {
  Variant v = fieldInfoVariant(buildFieldInfo(1, {}, 0));
  ASSERT_EQ(v.array().size(), 256u);
  const VariantArray& last = v.array()[255].array();
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[0].kind(), VariantKind::Int16);
  EXPECT_EQ(last[0].int16(), 255);
  EXPECT_EQ(last[1].int16(), 2);
}

}  // namespace
}  // namespace gm
