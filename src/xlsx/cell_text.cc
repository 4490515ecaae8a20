/*
 * Escapes cell text in one pass from the first byte that might need it, copying what precedes in
 * bulk, and converts column widths to pixels.
 */
#include "xlsx/cell_text.h"

namespace gm::xlsx {
namespace {

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// "_xHHHH_" at `i`.
bool looksLikeEscape(std::string_view text, size_t i) {
  if (i + 7 > text.size() || text[i + 1] != 'x' || text[i + 6] != '_') return false;
  for (size_t k = i + 2; k < i + 6; ++k)
    if (!isHexDigit(text[k])) return false;
  return true;
}

}  // namespace

void escapeCellText(std::string_view text, std::string& out) {
  // The explicit length 3 keeps the embedded NUL from ending the set.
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
    } else if (c == '_' && looksLikeEscape(text, i)) {
      // Only this underscore is replaced; the closing one is examined in its turn, so
      // "_x0041_x0042_" becomes "_x005F_x0041_x005F_x0042_".
      out += "_x005F_";
    } else if (c == '\xEF' && i + 2 < text.size() && text[i + 1] == '\xBF' &&
               (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
      out += text[i + 2] == '\xBE' ? "_xFFFE_" : "_xFFFF_";
      i += 2;
    } else {
      out += c;
    }
  }
}

uint32_t columnPixels(uint16_t width) {
  constexpr uint32_t kDigitWidthPx = 8;
  // Adding 128 rounds to the nearest pixel: width 2000 is 62.5, giving 63.
  return (uint32_t{width} * kDigitWidthPx + 128) / 256;
}

}  // namespace gm::xlsx
