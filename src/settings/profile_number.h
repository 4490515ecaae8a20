// How a stored value becomes a number when the settings are read, the way
// the Windows profile function GetPrivateProfileInt reads values that are
// not plain numbers (Row and Col are stored exactly as typed):
//
//   value   := controls* [sign] [prefix] digits* anything
//   controls: bytes up to and including the blank (0x00-0x20)
//   prefix  := "0x" (base 16) | "0o" (base 8) | "0b" (base 2), lower case
//              only; otherwise base 10
//   digits  : 0-9, then a-z / A-Z as 10-35, each below the base
//
// Reading stops at the first byte that is no digit of the base; no digit at
// all gives 0. The digits accumulate as an unsigned 32-bit number that wraps
// modulo 2^32, a minus sign negates it modulo 2^32, and the 32 bits are
// taken as signed: "12abc" → 12, "3.7" → 3, "abc" → 0, "0x10" → 16,
// "4294967295" → -1, "99999999999" → 1215752191.
#pragma once

#include <cstdint>
#include <string_view>

namespace gm::settings {

int32_t readProfileNumber(std::string_view value);

}  // namespace gm::settings
