// What the .xlsx writer hands libxlsxwriter for a cell: the text as a
// NUL-terminated string that reads back as the text, and a column width in
// pixels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gm::xlsx {

// Puts `text` into `out` (replacing what it held) so that the cell reads
// back as `text`. libxlsxwriter escapes XML's special characters and the
// control characters other than TAB and LF ("_x0001_", as Excel writes
// them) itself; it passes through, and a reader would not take back:
//   NUL, which would end the C string early: written as "_x0000_";
//   U+FFFE and U+FFFF, which XML does not allow: "_xFFFE_", "_xFFFF_";
//   a "_" that starts what a reader takes for such an escape in the text
//   as written: "_x", one to four hex digits (four for Excel, LibreOffice
//   takes fewer) and "_", which may be the first of an escape that comes
//   next, the library's or ours ("_x0041" and NUL, unescaped, would be
//   "_x0041_x0000_", which reads as "A" and "x0000_", and in LibreOffice
//   as those 13 characters). That "_" is written as "_x005F_", which a
//   reader takes as "_" and goes on after.
// Texts without "_", NUL or a byte 0xEF (the lead byte of U+FFFE and
// U+FFFF) are copied as they are.
void escapeCellText(std::string_view text, std::string& out);

// The on-screen width in pixels of a column `width` 1/256 characters wide
// in the model's unit (the .xls default font, "ＭＳ Ｐゴシック" 11 pt, whose
// digits are 8 pixels wide at 96 dpi), so that a fitted column is as wide
// in the .xlsx workbook as in the .xls one whatever the default font of
// each format.
uint32_t columnPixels(uint16_t width);

}  // namespace gm::xlsx
