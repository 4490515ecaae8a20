// UTF-8 read by Unicode's table of well-formed byte sequences, for the fuzz
// targets to hold the import's own decoding against.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gm::fuzz {

struct Utf8Piece {
  size_t length;    // bytes
  bool wellFormed;  // a character; else an ill-formed piece, one U+FFFD
};

// The character, or the longest ill-formed piece that a character could
// begin with (the "maximal subpart"), at bytes[i].
inline Utf8Piece utf8PieceAt(std::string_view bytes, size_t i) {
  struct Lead {
    unsigned char first, last;
    size_t length;
    unsigned char secondLow, secondHigh;  // later bytes are 80..BF
  };
  static constexpr Lead kLeads[] = {
      {0x00, 0x7F, 1, 0, 0},       {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
      {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
      {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
  };
  auto b = static_cast<unsigned char>(bytes[i]);
  const Lead* lead = nullptr;
  for (const Lead& l : kLeads)
    if (b >= l.first && b <= l.last) lead = &l;
  if (!lead) return {1, false};
  size_t taken = 1;
  while (taken < lead->length && i + taken < bytes.size()) {
    auto c = static_cast<unsigned char>(bytes[i + taken]);
    unsigned char low = taken == 1 ? lead->secondLow : 0x80, high = taken == 1 ? lead->secondHigh : 0xBF;
    if (c < low || c > high) break;
    ++taken;
  }
  return {taken, taken == lead->length};
}

// Appends the UTF-8 form of the code point `c` (below U+110000).
inline void putUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace gm::fuzz
