// How wide a cell's text is in the workbook's default font, "ＭＳ Ｐゴシック"
// 11 pt, and the column width that fits it, as AutoFit sets it.
//
// Texts are measured in half-width units: a half-width character (ASCII,
// Latin letters, half-width katakana) is 1, a full-width one (kana, kanji,
// full-width forms, and what a Japanese font draws full-width: Greek,
// Cyrillic, §, ×, ①) is 2, a combining mark is 0. A text with line breaks
// is as wide as its widest line.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/default_font.h"

namespace gm::engine {

// The widest line of `utf8`, in half-width units.
uint32_t widestLineUnits(std::string_view utf8);

// The maximum digit width of the default font at 96 dpi, in pixels; one
// half-width unit is drawn about this wide, a full-width one twice as wide.
inline constexpr uint32_t kMaxDigitWidthPx = model::kDefaultFontDigitPixels;
// What Excel adds around the text when it fits a column: the cell margins
// and the gridline (5 px), and 2 px of slack so that the last glyph is not
// clipped.
inline constexpr uint32_t kAutoFitPaddingPx = 7;

// The column width (1/256 of a character, the file's unit) that fits a text
// of `units` half-width units: ceil((px + padding) / MDW × 256), at most 255
// characters.
uint16_t autoFitColumnWidth(uint32_t units);

}  // namespace gm::engine
