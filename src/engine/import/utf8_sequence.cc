/*
 * Checks a UTF-8 sequence byte by byte against the range allowed at each position, and tests whole
 * texts for plain ASCII.
 */
#include "engine/import/utf8_sequence.h"

#include <cstdint>
#include <cstring>

namespace gm::engine {

int utf8Sequence(const unsigned char* p, size_t available) {
  unsigned char lead = p[0];
  if (lead < 0x80) return 1;
  if (lead < 0xC2 || lead > 0xF4) return -1;  // continuation byte, overlong lead or beyond U+10FFFF
  int length = utf8SequenceLength(lead);
  auto [low, high] = utf8SecondByteRange(lead);
  for (int i = 1; i < length; ++i) {
    if (static_cast<size_t>(i) >= available) return 0;
    unsigned char b = p[i];
    // b is left out of the ill-formed piece, as it may begin a character: E2 82 41 gives -2, and
    // 41 is read next.
    if (b < low || b > high) return -i;
    low = 0x80;
    high = 0xBF;
  }
  return length;
}

bool allAscii(std::string_view bytes) {
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  for (; end - p >= 8; p += 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    // The mask picks the top bit of each byte, so byte order does not matter.
    if (word & 0x8080808080808080ull) return false;
  }
  for (; p < end; ++p)
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  return true;
}

}  // namespace gm::engine
