#include "xlsx/creation_time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/environment.h"

namespace gm::xlsx {
namespace {

struct CivilTime {
  int64_t year;
  int month, day, hour, minute, second;
};

// The proleptic Gregorian calendar's date of a day count since 1970-01-01
// (H. Hinnant's days-to-civil): no time zone, no C library, the same on
// every system.
CivilTime civilTimeOf(UnixSeconds time) {
  int64_t days = time / 86400, seconds = time % 86400;
  if (seconds < 0) seconds += 86400, --days;
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // March = 0
  CivilTime t{};
  t.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  t.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  t.year = yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0);
  t.hour = static_cast<int>(seconds / 3600);
  t.minute = static_cast<int>(seconds / 60 % 60);
  t.second = static_cast<int>(seconds % 60);
  return t;
}

// Seconds of 1980-01-01 00:00:00 and of 2107-12-31 23:59:58.
constexpr UnixSeconds kFirstDosTime = 315532800;
constexpr UnixSeconds kLastDosTime = 4354819198;
// Seconds of 9999-12-31 23:59:59.
constexpr UnixSeconds kLastFourDigitYear = 253402300799;

}  // namespace

UnixSeconds creationTimeNow() {
  if (const std::optional<std::string> fixed = environmentVariable("SOURCE_DATE_EPOCH")) {
    // Digits only, as the convention has it; anything else is not a time.
    UnixSeconds seconds = 0;
    const char* const digits = fixed->c_str();
    const char* c = digits;
    for (; *c >= '0' && *c <= '9' && c - digits < 18; ++c) seconds = seconds * 10 + (*c - '0');
    if (c != digits && *c == '\0') return seconds;
  }
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string w3cdtfText(UnixSeconds time) {
  CivilTime t = civilTimeOf(std::clamp<UnixSeconds>(time, 0, kLastFourDigitYear));
  char text[96];  // room for any int in each field, as the compiler counts
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", static_cast<int>(t.year), t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

uint32_t dosDateTime(UnixSeconds time) {
  CivilTime t = civilTimeOf(std::clamp(time, kFirstDosTime, kLastDosTime));
  const uint32_t date =
      static_cast<uint32_t>(t.year - 1980) << 9 | static_cast<uint32_t>(t.month) << 5 | static_cast<uint32_t>(t.day);
  const uint32_t clock =
      static_cast<uint32_t>(t.hour) << 11 | static_cast<uint32_t>(t.minute) << 5 | static_cast<uint32_t>(t.second / 2);
  return date << 16 | clock;
}

}  // namespace gm::xlsx
