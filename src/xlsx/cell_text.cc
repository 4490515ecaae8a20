#include "xlsx/cell_text.h"

namespace gm::xlsx {
namespace {

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// U+FFFE or U+FFFF at `i`, which XML cannot hold.
bool isNonCharacterAt(std::string_view text, size_t i) {
  return i + 2 < text.size() && text[i] == '\xEF' && text[i + 1] == '\xBF' &&
         (text[i + 2] == '\xBE' || text[i + 2] == '\xBF');
}

// The control characters libxlsxwriter writes as "_x0001_" itself.
bool libraryEscapes(char c) {
  auto b = static_cast<unsigned char>(c);
  return b >= 0x01 && b <= 0x1F && b != '\t' && b != '\n';
}

// Whether the text at `i` comes out starting with "_": the character
// itself, or an escape, ours or the library's.
bool writesUnderscoreAt(std::string_view text, size_t i) {
  return i < text.size() && (text[i] == '_' || text[i] == '\0' || libraryEscapes(text[i]) || isNonCharacterAt(text, i));
}

// Whether the "_" at `i` comes out as the start of "_x", one to four hex
// digits and "_": a reader would take it for an escape. Four digits make
// one for every reader; LibreOffice takes fewer too ("_x1_" is U+0001). The
// closing "_" may be one that an escape after the digits starts with.
bool startsLookAlike(std::string_view text, size_t i) {
  if (i + 1 >= text.size() || text[i + 1] != 'x') return false;
  size_t digits = 0;
  while (digits < 4 && i + 2 + digits < text.size() && isHexDigit(text[i + 2 + digits])) ++digits;
  return digits > 0 && writesUnderscoreAt(text, i + 2 + digits);
}

}  // namespace

void escapeCellText(std::string_view text, std::string& out) {
  constexpr std::string_view kSpecial("_\0\xEF", 3);
  size_t next = text.find_first_of(kSpecial);
  if (next == std::string_view::npos) {
    out.assign(text);
    return;
  }
  out.assign(text.substr(0, next));
  for (size_t i = next; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\0') {
      out += "_x0000_";
    } else if (c == '_' && startsLookAlike(text, i)) {
      out += "_x005F_";
    } else if (isNonCharacterAt(text, i)) {
      out += text[i + 2] == '\xBE' ? "_xFFFE_" : "_xFFFF_";
      i += 2;
    } else {
      out += c;
    }
  }
}

uint32_t columnPixels(uint16_t width) {
  constexpr uint32_t kDigitWidthPx = 8;
  return (uint32_t{width} * kDigitWidthPx + 128) / 256;
}

}  // namespace gm::xlsx
