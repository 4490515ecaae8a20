// The creation time as the properties and the zip entries hold it, and the
// fixed time SOURCE_DATE_EPOCH gives.
#include "xlsx/creation_time.h"

#include <gtest/gtest.h>

#include "environment_set_to.h"

namespace gm::xlsx {
namespace {

TEST(CreationTime, AsW3cdtfAndAsMsDosTimeInUtc) {
  struct Case {
    UnixSeconds time;
    const char* w3cdtf;
    uint32_t dos;  // (year - 1980) << 25 | month << 21 | day << 16 | hour << 11 | minute << 5 | second / 2
  } cases[] = {
      {0, "1970-01-01T00:00:00Z", 0x00210000},  // before MS-DOS's first day: its first day
      {315532800, "1980-01-01T00:00:00Z", 0x00210000},  {951782399, "2000-02-28T23:59:59Z", 0x285CBF7D},
      {951868800, "2000-03-01T00:00:00Z", 0x28610000},  // 2000 is a leap year: 29 February came between
      {1798201800, "2026-12-25T12:30:00Z", 0x5D9963C0}, {4354819198, "2107-12-31T23:59:58Z", 0xFF9FBF7D},
      {4354819199, "2107-12-31T23:59:59Z", 0xFF9FBF7D},  // odd seconds go down
      {5000000000, "2128-06-11T08:53:20Z", 0xFF9FBF7D},  // past MS-DOS's last day: its last second
      {-1, "1970-01-01T00:00:00Z", 0x00210000},         {400000000000, "9999-12-31T23:59:59Z", 0xFF9FBF7D},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(w3cdtfText(c.time), c.w3cdtf) << c.time;
    EXPECT_EQ(dosDateTime(c.time), c.dos) << c.time;
  }
}

TEST(CreationTime, SourceDateEpochFixesItWhenItIsANumber) {
  {
    test::EnvironmentSetTo fixed("SOURCE_DATE_EPOCH", "1798201800");
    EXPECT_EQ(creationTimeNow(), 1798201800);
  }
  // Anything else is no time: the clock's (after 2024-01-01).
  for (const char* notATime : {"", "12x", "-5", " 1", "99999999999999999999", static_cast<const char*>(nullptr)}) {
    test::EnvironmentSetTo set("SOURCE_DATE_EPOCH", notATime);
    EXPECT_GT(creationTimeNow(), 1704067200) << (notATime ? notATime : "(unset)");
  }
}

}  // namespace
}  // namespace gm::xlsx
