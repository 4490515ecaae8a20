#include "model/validate.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/error.h"
#include "common/progress.h"
#include "model/unicode.h"

namespace gm::model {

namespace {

[[noreturn]] void refuse(Message why) { throw Error(err::kApplicationDefined, std::move(why)); }

std::vector<uint16_t> utf16(std::string_view s) {
  std::vector<uint16_t> u;
  appendUtf16(s, u);
  return u;
}

uint16_t foldCase(uint16_t u) {
  if (u >= 'a' && u <= 'z') return static_cast<uint16_t>(u - 'a' + 'A');
  if (u >= 0xFF41 && u <= 0xFF5A) return static_cast<uint16_t>(u - 0xFF41 + 0xFF21);  // full-width Latin
  if ((u >= 0xE0 && u <= 0xFE && u != 0xF7)) return static_cast<uint16_t>(u - 0x20);
  return u;
}

void validateSheetName(const std::string& name, std::vector<std::vector<uint16_t>>& seen) {
  std::vector<uint16_t> u = utf16(name);
  if (u.empty()) refuse(MessageId::kSheetNameEmpty);
  if (u.size() > static_cast<size_t>(kMaxSheetNameChars))
    refuse(Message(MessageId::kSheetNameTooLong, {name, kMaxSheetNameChars}));
  for (uint16_t c : u) {
    if (c < 0x20 || c == ':' || c == '\\' || c == '/' || c == '?' || c == '*' || c == '[' || c == ']')
      refuse(Message(MessageId::kSheetNameForbiddenCharacters, {name}));
  }
  if (u.front() == '\'' || u.back() == '\'') refuse(Message(MessageId::kSheetNameApostrophe, {name}));
  for (uint16_t& c : u) c = foldCase(c);
  for (const auto& other : seen)
    if (other == u) refuse(Message(MessageId::kSheetNameTaken, {name}));
  seen.push_back(std::move(u));
}

bool onSheet(const CellRange& r, SheetSize size) {
  return r.firstRow >= 0 && r.firstRow <= r.lastRow && r.lastRow < size.rows && r.firstCol >= 0 &&
         r.firstCol <= r.lastCol && r.lastCol < size.cols;
}

}  // namespace

TextUse validateSheets(const Workbook& workbook, SheetSize size) {
  if (workbook.sheets.empty()) refuse(MessageId::kBookNeedsSheet);
  if (workbook.activeSheet < 0 || static_cast<size_t>(workbook.activeSheet) >= workbook.sheets.size())
    refuse(MessageId::kNoActiveSheet);
  std::vector<std::vector<uint16_t>> names;
  // The texts whose length has been checked: while the cells use texts 0,
  // 1, 2, ... in order of first use (what an import makes), those below
  // `nextInOrder`; after the first cell out of that order, `checked`.
  uint32_t nextInOrder = 0;
  bool inOrder = true;
  std::vector<bool> checked;
  std::vector<uint16_t> units;
  uint64_t textCells = 0;
  for (const Sheet& sheet : workbook.sheets) {
    validateSheetName(sheet.name, names);
    if (sheet.autoFilter && !onSheet(*sheet.autoFilter, size))
      refuse(Message(MessageId::kAutoFilterOutsideSheet, {sheet.name}));
    if (sheet.selectedRow < 0 || sheet.selectedRow >= size.rows || sheet.selectedCol < 0 ||
        sheet.selectedCol >= size.cols)
      refuse(Message(MessageId::kSelectionOutsideSheet, {sheet.name}));
    for (const auto& w : sheet.columnWidths)
      if (w && *w > kMaxColumnWidth) refuse(Message(MessageId::kColumnTooWide, {sheet.name}));
    if (sheet.defaultColumnWidthChars > kMaxColumnChars) refuse(Message(MessageId::kDefaultWidthTooWide, {sheet.name}));
    const uint32_t stringCount = workbook.strings.size();
    for (int32_t r = sheet.firstStoredRow(); r < sheet.endStoredRow(); ++r) {
      // A full sheet's check takes a tenth of a second or more: it keeps the
      // windows painted without a share of its own (the .xlsx writer runs
      // it too, before rows that it counts from the start of its part).
      if (r % 1024 == 0) reportStillWorking();
      Sheet::RowCells row = sheet.rowCells(r);
      // A row whose whole stored span lies on the sheet needs no check per
      // cell (this runs once per cell of the sheet).
      const bool rowOnSheet =
          r >= 0 && r < size.rows && row.firstCol >= 0 && row.firstCol + static_cast<int64_t>(row.count) <= size.cols;
      size_t c = 0;
      // An import's row: on the sheet, its cells taking texts seen before
      // or the next one, which needs its length looked at only when it has
      // more bytes than a cell may have characters. Anything else is left
      // to the loop after this one, from the cell it stopped at.
      if (rowOnSheet && inOrder) {
        for (; c < row.count; ++c) {
          const uint32_t s = row.cells[c];
          if (s == Sheet::kNoCell) continue;
          if (s >= nextInOrder && (s != nextInOrder || s >= stringCount ||
                                   workbook.strings.at(s).size() > static_cast<size_t>(kMaxCellChars)))
            break;
          if (s == nextInOrder) ++nextInOrder;
          ++textCells;
        }
      }
      for (; c < row.count; ++c) {
        uint32_t s = row.cells[c];
        if (s == Sheet::kNoCell) continue;
        ++textCells;
        int64_t col = row.firstCol + static_cast<int64_t>(c);
        if (!rowOnSheet && (r < 0 || r >= size.rows || col < 0 || col >= size.cols))
          refuse(Message(MessageId::kCellOutsideSheet, {sheet.name}));
        if (s >= stringCount) refuse(MessageId::kMissingText);
        if (inOrder) {
          if (s < nextInOrder) continue;
          if (s == nextInOrder) {
            ++nextInOrder;
          } else {
            inOrder = false;
            checked.assign(workbook.strings.size(), false);
            std::fill(checked.begin(), checked.begin() + nextInOrder, true);
          }
        }
        if (!inOrder) {
          if (checked[s]) continue;
          checked[s] = true;
        }
        std::string_view text = workbook.strings.at(s);
        // UTF-16 never has more units than UTF-8 has bytes.
        if (text.size() <= static_cast<size_t>(kMaxCellChars)) continue;
        units.clear();
        appendUtf16(text, units);
        if (units.size() > static_cast<size_t>(kMaxCellChars))
          refuse(Message(MessageId::kCellTextTooLong, {kMaxCellChars}));
      }
    }
  }
  TextUse use;
  use.inFirstUseOrder = inOrder;
  use.firstUseCount = inOrder ? nextInOrder : 0;
  use.textCells = textCells;
  return use;
}

}  // namespace gm::model
