// Code page 932 (Microsoft's Shift_JIS with the NEC and IBM extensions) and
// UTF-8, through the C library's iconv "CP932" converter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gm {

// UTF-8 → CP932. A character CP932 cannot hold becomes "?" (as Windows'
// conversion to the 8-bit code page does); `replaced` counts them.
std::string utf8ToCp932(std::string_view utf8, size_t* replaced = nullptr);

// CP932 → UTF-8. A byte sequence that is not CP932 becomes U+FFFD;
// `undecodable` counts the bytes that were replaced.
std::string cp932ToUtf8(std::string_view cp932, size_t* undecodable = nullptr);

// How many single-byte positions the character takes in CP932: 1 for a
// single-byte character (ASCII, half-width katakana), 2 for a double-byte
// one and for any character CP932 cannot hold.
int cp932Width(char32_t codePoint);

}  // namespace gm
