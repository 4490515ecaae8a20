// Prints the whole CP932 mapping as this build's converter has it, one line
// per character, so that two builds (Linux through glibc's iconv, Windows
// through code page 932) can be compared with diff
// (scripts/compare-windows-output):
//   single B1 U+FF71      a byte that is a character on its own
//   pair 82A0 U+3042      a double-byte character
//   encode U+3042 82A0    the CP932 form of a character of the BMP
// Bytes and characters without a counterpart get no line.
#include <cstdio>
#include <string>

#include "base/utf8.h"
#include "platform/cp932.h"
#include "platform/text_encoding.h"

namespace {

std::string utf8Of(unsigned c) {
  std::string s;
  gm::appendUtf8(c, s);
  return s;
}

}  // namespace

int main() {
  const gm::Cp932Tables& t = gm::cp932Tables();
  for (unsigned b = 0; b < 256; ++b)
    if (t.single[b] != gm::Cp932Tables::kNone) std::printf("single %02X U+%04X\n", b, unsigned{t.single[b]});
  for (unsigned lead = 0; lead < 256; ++lead)
    for (unsigned trail = 0; trail < 256; ++trail)
      if (char16_t c = t.decodePair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
          c != gm::Cp932Tables::kNone)
        std::printf("pair %02X%02X U+%04X\n", lead, trail, unsigned{c});
  for (unsigned c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string utf8 = utf8Of(c), out;
    if (gm::convertUtf8ToCp932(utf8, out) != utf8.size()) continue;
    std::printf("encode U+%04X", c);
    for (unsigned char b : out) std::printf(" %02X", b);
    std::printf("\n");
  }
  return 0;
}
