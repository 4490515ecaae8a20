// UTF-8 to UTF-16 as both formats count characters: a text's length is
// its number of UTF-16 code units, and a character outside the Basic
// Multilingual Plane is a surrogate pair (two units).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace gm::model {

// Appends the UTF-16 form of `utf8` to `out`. Malformed UTF-8 (which the
// model should never hold) becomes U+FFFD, one per bad byte.
void appendUtf16(std::string_view utf8, std::vector<uint16_t>& out);

// The same into `out`, which has room for utf8.size() units (UTF-16 never
// has more units than UTF-8 has bytes); gives the number of units. For
// loops over many texts, which then keep one buffer and clear nothing.
size_t toUtf16(std::string_view utf8, uint16_t* out);

inline bool isAscii(std::string_view utf8) {
  // 8 bytes at a time: no high bit in any of them.
  const char* p = utf8.data();
  size_t n = utf8.size();
  uint64_t high = 0;
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    high |= w;
  }
  for (; n > 0; ++p, --n) high |= static_cast<unsigned char>(*p);
  return (high & 0x8080808080808080ull) == 0;
}

inline bool isHighSurrogate(uint16_t u) { return u >= 0xD800 && u <= 0xDBFF; }

}  // namespace gm::model
