// Whether a workbook fits sheets of a given size: the checks both writers
// make before they write a byte, which depend on the sheet's size but not
// on the file format (a writer adds the limits of its own format).
//
//   model::validateSheets(workbook, model::kXlsxSheet);  // throws gm::Error 1004
#pragma once

#include <cstdint>

#include "model/limits.h"
#include "model/workbook.h"

namespace gm::model {

// Which texts the cells use, as the checks find out on their way over
// them, for a writer that would otherwise look in a pass of its own.
struct TextUse {
  // Whether the cells use texts 0, 1, 2, ... in order of first use (sheet
  // by sheet, row by row), as an import interns them: then they use texts
  // [0, firstUseCount); otherwise firstUseCount is 0.
  bool inFirstUseOrder = false;
  uint32_t firstUseCount = 0;
  uint64_t textCells = 0;  // the cells that hold a text
};

// Throws gm::Error (1004, with a description in Japanese saying what is
// wrong, for the user's eyes) when the model breaks a limit of sheets of
// `size`: no sheet; an active sheet that does not exist; a sheet name that
// is empty, longer than kMaxSheetNameChars characters, holds one of
// : \ / ? * [ ] or a control character, starts or ends with an apostrophe,
// or repeats another sheet's name (ignoring case); a cell, an autofilter or
// the selection off the sheet; a cell of a text that does not exist; a
// text longer than kMaxCellChars UTF-16 units; a width over
// kMaxColumnChars characters.
TextUse validateSheets(const Workbook& workbook, SheetSize size);

}  // namespace gm::model
