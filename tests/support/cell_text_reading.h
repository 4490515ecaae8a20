// What a reader of an .xlsx workbook makes of a cell's text, for the tests
// and the fuzz target of the .xlsx writer's escapes (src/xlsx/cell_text.h),
// written apart from the writer so that it does not share its mistakes:
//
//   std::string xml = libraryControlEscapes(escapedText);  // as in the file
//   std::string text = readEscapes(xml, EscapeDigits::kFour);
//
// Both work on the text inside <t>, after XML's own escapes ("&amp;") are
// undone: the library's "&<>" escapes are XML's and come back untouched.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace gm::test {

// What Debian's libxlsxwriter (1.1.4) wrote for the string it was handed,
// and the writer now adds to escapeCellText's text itself: the control
// characters XML cannot hold, 0x01-0x08 and 0x0B-0x1F, as "_x0001_"
// (upper-case digits); TAB and LF, "_" and every other byte as they are.
// (The writer's tests check the files against this.)
inline std::string libraryControlEscapes(std::string_view text) {
  std::string out;
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x01 && b <= 0x1F && b != '\t' && b != '\n') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "_x%04X_", b);
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}

// How many hex digits a reader takes between "_x" and "_": exactly four
// (Excel, openpyxl), or one to four (LibreOffice also reads "_x1_" as
// U+0001).
enum class EscapeDigits { kFour, kOneToFour };

// The text a reader takes from `xml`: from left to right, each "_x", hex
// digits (either case) and "_" is the UTF-16 unit they name, written as
// UTF-8 ("_x0000_" a NUL byte; a surrogate as its own three bytes, which
// no UTF-8 text holds); the reader goes on after the escape's last "_", so
// that "_x005F_x0041_" is "_x0041_". Any other byte is itself.
inline std::string readEscapes(std::string_view xml, EscapeDigits digits) {
  auto hexValue = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  const size_t fewest = digits == EscapeDigits::kFour ? 4 : 1;
  std::string out;
  size_t i = 0;
  while (i < xml.size()) {
    size_t n = 0;
    uint32_t unit = 0;
    if (xml[i] == '_' && i + 1 < xml.size() && xml[i + 1] == 'x') {
      while (n < 4 && i + 2 + n < xml.size() && hexValue(xml[i + 2 + n]) >= 0)
        unit = unit * 16 + static_cast<uint32_t>(hexValue(xml[i + 2 + n++]));
    }
    if (n >= fewest && i + 2 + n < xml.size() && xml[i + 2 + n] == '_') {
      if (unit < 0x80) {
        out += static_cast<char>(unit);
      } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | unit >> 6);
        out += static_cast<char>(0x80 | (unit & 0x3F));
      } else {
        out += static_cast<char>(0xE0 | unit >> 12);
        out += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
      }
      i += 3 + n;
    } else {
      out += xml[i++];
    }
  }
  return out;
}

}  // namespace gm::test
