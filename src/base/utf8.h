// Writing UTF-8: the byte pattern of one value below 0x110000. The value
// may be a surrogate (the settings file keeps a UTF-16 file's lone
// surrogates this way); readers of the result decide what that means.
// And stepping through UTF-8 the program made itself (or the system's
// converter did): the length a lead byte announces, taking any stray byte
// as one. The import, which reads outside text, checks sequences strictly
// instead (engine/import/utf8_sequence.h).
#pragma once

#include <cstddef>
#include <string>

namespace gm {

inline size_t utf8LeadLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

inline void appendUtf8(char32_t value, std::string& out) {
  if (value < 0x80) {
    out += static_cast<char>(value);
  } else if (value < 0x800) {
    out += static_cast<char>(0xC0 | value >> 6);
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    out += static_cast<char>(0xE0 | value >> 12);
    out += static_cast<char>(0x80 | (value >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | value >> 18);
    out += static_cast<char>(0x80 | (value >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (value >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  }
}

}  // namespace gm
