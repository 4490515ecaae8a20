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
// control characters ("_x0001_", as Excel writes them) itself; three things
// it passes through would not come back:
//   NUL, which would end the C string early: written as "_x0000_";
//   U+FFFE and U+FFFF, which XML does not allow: "_xFFFE_", "_xFFFF_";
//   text that already looks like such an escape ("_x0041_"), which a
//   reader would turn into "A": its "_" is written as "_x005F_".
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
