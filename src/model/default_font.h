// The workbook's default font: every cell is written in it, in both
// formats, and the column widths are counted in its digits' width
// (Sheet::columnWidths: 1/256 of it), which is what a fitted width
// measures a text in.
#pragma once

#include <cstdint>

namespace gm::model {

inline constexpr char kDefaultFontName[] = "ＭＳ Ｐゴシック";  // UTF-8
inline constexpr int32_t kDefaultFontPoints = 11;
// The font family both formats record: modern, as the Japanese Gothic faces.
inline constexpr uint8_t kDefaultFontFamily = 3;
// The width of its digits at 96 dpi, in pixels: what a column's unit
// comes to on screen.
inline constexpr uint32_t kDefaultFontDigitPixels = 8;

}  // namespace gm::model
