#include "engine/text_width.h"

#include <algorithm>
#include <cstring>

#include "model/limits.h"

namespace gm::engine {
namespace {

// Latin-1 characters that CP932 holds as double-byte characters; a
// Japanese font draws them full-width.
bool isFullWidthLatin1(char32_t c) {
  switch (c) {
    case 0xA7:
    case 0xA8:
    case 0xB0:
    case 0xB1:
    case 0xB4:
    case 0xB6:
    case 0xD7:
    case 0xF7: return true;
    default: return false;
  }
}

uint32_t unitsOf(char32_t c) {
  if (c < 0x80) return 1;
  if (c < 0x300) return isFullWidthLatin1(c) ? 2 : 1;                          // Latin-1, Latin Extended, IPA
  if (c < 0x370) return 0;                                                     // combining diacritical marks
  if ((c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F)) return 0;  // zero-width, variation selectors
  if (c >= 0xFF61 && c <= 0xFFDC) return 1;                                    // half-width katakana and hangul
  if (c >= 0xFFE8 && c <= 0xFFEE) return 1;                                    // half-width symbols
  return 2;
}

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Whether none of the 8 bytes is non-ASCII, LF or CR: such a run is 8
// half-width characters on one line.
bool isPlainAscii(uint64_t w) {
  auto hasZeroByte = [](uint64_t v) { return (v - kOnes) & ~v & kHighBits; };
  return ((w & kHighBits) | hasZeroByte(w ^ (kOnes * '\n')) | hasZeroByte(w ^ (kOnes * '\r'))) == 0;
}

}  // namespace

// Runs once per imported text: plain ASCII, the common case, goes 8 bytes
// at a time.
uint32_t widestLineUnits(std::string_view s) {
  uint32_t widest = 0, line = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    unsigned char b = *p;
    if (b < 0x80) {
      // A run of plain ASCII goes 8 bytes at a time.
      if (end - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        if (isPlainAscii(w)) {
          p += 8;
          line += 8;
          continue;
        }
      }
      ++p;
      if (b == '\n' || b == '\r') {
        widest = std::max(widest, line);
        line = 0;
      } else {
        ++line;
      }
      continue;
    }
    // Kana, kanji and the rest of U+3000..U+EFFF (lead bytes E3..EE) are
    // all full-width: no need to decode them.
    if (b >= 0xE3 && b <= 0xEE && end - p >= 3) {
      line += 2;
      p += 3;
      continue;
    }
    // A multi-byte sequence; malformed bytes count as one unit each (the
    // import never hands any over: it has replaced them by U+FFFD).
    int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (end - p < length) length = 1;
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = (c << 6) | (p[k] & 0x3F);
    line += unitsOf(c);
    p += length;
  }
  return std::max(widest, line);
}

uint16_t autoFitColumnWidth(uint32_t units) {
  uint64_t px = uint64_t{units} * kMaxDigitWidthPx + kAutoFitPaddingPx;
  uint64_t width = (px * 256 + kMaxDigitWidthPx - 1) / kMaxDigitWidthPx;
  return static_cast<uint16_t>(std::min<uint64_t>(width, model::kMaxColumnWidth));
}

}  // namespace gm::engine
