// What a UTF-8 decoder sees at one position: a whole character, an
// ill-formed piece, or the beginning of a character cut off by the end of
// the bytes. utf8Sequence serves the encoding detector and the field
// decoder. The fixed-width splitter takes a character's bytes one at a time,
// as a character may lie across two pieces, and checks them against the same
// table through utf8SequenceLength and utf8SecondByteRange: all three cut
// ill-formed input alike.
#pragma once

#include <cstddef>
#include <string_view>

namespace gm::engine {

// Classifies the bytes at `p` (`available` ≥ 1), following the Unicode
// well-formed byte table (no overlongs, no surrogates, nothing above
// U+10FFFF):
//   > 0  a well-formed sequence of that many bytes;
//   < 0  an ill-formed piece of -result bytes (the "maximal subpart", which
//        a decoder replaces by one U+FFFD);
//   0    a well-formed beginning that needs more bytes than `available`.
int utf8Sequence(const unsigned char* p, size_t available);

// The number of bytes a sequence beginning with `lead` should have (1 for
// ASCII and for bytes that cannot begin a sequence).
inline int utf8SequenceLength(unsigned char lead) {
  if (lead < 0xC2) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF5) return 4;
  return 1;
}

// The range the second byte of a sequence beginning with `lead` must lie
// in; later bytes lie in 80-BF.
struct Utf8ByteRange {
  unsigned char low, high;
};
inline Utf8ByteRange utf8SecondByteRange(unsigned char lead) {
  if (lead == 0xE0) return {0xA0, 0xBF};  // no overlongs
  if (lead == 0xED) return {0x80, 0x9F};  // no surrogates
  if (lead == 0xF0) return {0x90, 0xBF};  // no overlongs
  if (lead == 0xF4) return {0x80, 0x8F};  // nothing above U+10FFFF
  return {0x80, 0xBF};
}

// True when no byte is ≥ 0x80 (checked eight bytes at a time).
bool allAscii(std::string_view bytes);

}  // namespace gm::engine
