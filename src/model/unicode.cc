/*
 * Decodes UTF-8 one sequence at a time into UTF-16 units; appendUtf16 sizes the vector and leaves
 * the decoding to toUtf16.
 */
#include "model/unicode.h"

namespace gm::model {

void appendUtf16(std::string_view utf8, std::vector<uint16_t>& out) {
  const size_t start = out.size();
  // Worst case, one unit per byte; the second resize cuts this to the units written.
  out.resize(start + utf8.size());
  out.resize(start + toUtf16(utf8, out.data() + start));
}

size_t toUtf16(std::string_view utf8, uint16_t* out) {
  uint16_t* o = out;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      *o++ = c;
      ++p;
      continue;
    }
    int extra;
    uint32_t cp, min;
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
      min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
      min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
      min = 0x10000;
    } else {
      *o++ = 0xFFFD;
      ++p;
      continue;
    }
    // The sequence needs extra + 1 bytes: with extra = 2 and two left, reading p[2] would pass the
    // end.
    if (end - p <= extra) {
      *o++ = 0xFFFD;
      ++p;
      continue;
    }
    bool ok = true;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      *o++ = 0xFFFD;
      // Skips the lead byte only, so a valid character right after a broken sequence still
      // decodes.
      ++p;
      continue;
    }
    p += extra + 1;
    if (cp < 0x10000) {
      *o++ = static_cast<uint16_t>(cp);
    } else {
      // U+1F600 leaves 0xF600, giving the pair D83D DE00.
      cp -= 0x10000;
      *o++ = static_cast<uint16_t>(0xD800 + (cp >> 10));
      *o++ = static_cast<uint16_t>(0xDC00 + (cp & 0x3FF));
    }
  }
  return static_cast<size_t>(o - out);
}

}  // namespace gm::model
