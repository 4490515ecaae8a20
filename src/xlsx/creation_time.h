// The moment a workbook is created, as an .xlsx file records it: in its
// document properties (docProps/core.xml, in UTC) and as the time of each
// of its zip entries.
//
//   UnixSeconds created = creationTimeNow();
//   w3cdtfText(created);  // "2026-12-25T09:30:00Z"
#pragma once

#include <cstdint>
#include <string>

namespace gm::xlsx {

// Seconds since 1970-01-01 00:00:00 UTC.
using UnixSeconds = int64_t;

// The system clock's time, or the seconds SOURCE_DATE_EPOCH holds when it
// is set to a number (the reproducible-builds convention), so that two
// saves of one model, on any system, give the same bytes.
UnixSeconds creationTimeNow();

// The time as W3CDTF in UTC, as Excel writes it ("2026-12-25T09:30:00Z");
// times before 1970 and after 9999 are written as the nearest of those.
std::string w3cdtfText(UnixSeconds time);

// The time as an MS-DOS date (high 16 bits) and time (low 16 bits), the
// zip entries' format: in UTC rather than the local time zone, so that the
// file does not depend on where it was saved; to the even second below,
// and clamped to what the format holds (1980 to 2107).
uint32_t dosDateTime(UnixSeconds time);

}  // namespace gm::xlsx
