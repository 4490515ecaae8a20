// Code page 932 (Microsoft's Shift_JIS with the NEC and IBM extensions) and
// UTF-8, built on the operating system's converter (platform/text_encoding.h).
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

// The same mapping as cp932ToUtf8 as lookup tables, for decoders that cannot
// afford a converter call per text (the text import). Built from the
// converter itself (platform/cp932_build.h): when the program is built, or
// else once, on first use; thread-safe.
struct Cp932Tables {
  static constexpr char16_t kNone = 0xFFFF;  // not a character (U+FFFF is never mapped)
  static constexpr int kLeadRows = 60;       // 0x81-0x9F and 0xE0-0xFC

  char16_t single[256];           // a byte on its own; kNone for lead bytes and unused bytes
  uint8_t leadRow[256];           // 0: not a lead byte; otherwise 1 + row in `pair`
  char16_t pair[kLeadRows][256];  // [row][trail]; kNone when the pair is not a character

  bool isLead(unsigned char b) const { return leadRow[b] != 0; }
  // The character of the double-byte sequence, kNone when there is none.
  char16_t decodePair(unsigned char lead, unsigned char trail) const {
    return leadRow[lead] ? pair[leadRow[lead] - 1][trail] : kNone;
  }
};
const Cp932Tables& cp932Tables();

}  // namespace gm
