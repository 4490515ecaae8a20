#include "xlsx/cell_text.h"

#include <array>
#include <cstring>

#include "model/default_font.h"
#include "model/limits.h"

namespace gm::xlsx {
namespace {

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// U+FFFE or U+FFFF at `i`, which XML cannot hold.
bool isNonCharacterAt(std::string_view text, size_t i) {
  return i + 2 < text.size() && text[i] == '\xEF' && text[i + 1] == '\xBF' &&
         (text[i + 2] == '\xBE' || text[i + 2] == '\xBF');
}

// The control characters writeCellTextXml writes as "_x0001_" (those
// libxlsxwriter escaped).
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

namespace {

// The bytes that escapeCellText or the XML's own escapes look at: a text
// without any is written as it is (most texts).
constexpr std::array<bool, 256> kLookedAt = [] {
  std::array<bool, 256> looked{};
  for (int b = 0; b < 0x20; ++b) looked[b] = b != '\t' && b != '\n';
  for (unsigned char b : {'_', '&', '<', '>', '\xEF'}) looked[b] = true;
  return looked;
}();

size_t charactersOf(std::string_view utf8) {
  size_t n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

char* writeCellTextXml(std::string_view text, char* out, std::string& scratch) {
  size_t i = 0;
  while (i < text.size() && !kLookedAt[static_cast<unsigned char>(text[i])]) ++i;
  if (i == text.size()) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
  }
  escapeCellText(text, scratch);
  if (scratch.size() > static_cast<size_t>(model::kMaxCellChars) &&
      charactersOf(scratch) > static_cast<size_t>(model::kMaxCellChars))
    return nullptr;
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char c : scratch) {
    switch (c) {
      case '&': out = static_cast<char*>(std::memcpy(out, "&amp;", 5)) + 5; break;
      case '<': out = static_cast<char*>(std::memcpy(out, "&lt;", 4)) + 4; break;
      case '>': out = static_cast<char*>(std::memcpy(out, "&gt;", 4)) + 4; break;
      default:
        if (libraryEscapes(c)) {
          out = static_cast<char*>(std::memcpy(out, "_x00", 4)) + 4;
          *out++ = kHex[static_cast<unsigned char>(c) >> 4];
          *out++ = kHex[static_cast<unsigned char>(c) & 15];
          *out++ = '_';
        } else {
          *out++ = c;
        }
    }
  }
  return out;
}

uint32_t columnPixels(uint16_t width) { return (uint32_t{width} * model::kDefaultFontDigitPixels + 128) / 256; }

}  // namespace gm::xlsx
