#include "xls/xls_writer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/error.h"
#include "xls/compound_file.h"
#include "xls/globals.h"
#include "xls/sst.h"
#include "xls/unicode.h"
#include "xls/worksheet.h"

namespace gm::xls {

namespace {

[[noreturn]] void refuse(const std::string& what) { throw Error(err::kApplicationDefined, what); }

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
  if (u.empty()) refuse("sheet name is empty");
  if (u.size() > static_cast<size_t>(kMaxSheetNameChars)) refuse("sheet name longer than 31 characters: " + name);
  for (uint16_t c : u) {
    if (c < 0x20 || c == ':' || c == '\\' || c == '/' || c == '?' || c == '*' || c == '[' || c == ']')
      refuse("sheet name holds a character a sheet name cannot hold: " + name);
  }
  if (u.front() == '\'' || u.back() == '\'') refuse("sheet name starts or ends with an apostrophe: " + name);
  for (uint16_t& c : u) c = foldCase(c);
  for (const auto& other : seen)
    if (other == u) refuse("two sheets have the name " + name);
  seen.push_back(std::move(u));
}

bool onSheet(const CellRange& r) {
  return r.firstRow >= 0 && r.firstRow <= r.lastRow && r.lastRow < kMaxRows && r.firstCol >= 0 &&
         r.firstCol <= r.lastCol && r.lastCol < kMaxCols;
}

}  // namespace

void validateWorkbook(const Workbook& workbook) {
  if (workbook.sheets.empty()) refuse("a workbook needs at least one sheet");
  // TABID holds 2 bytes per sheet in one record, EXTERNSHEET 6 per filtered
  // sheet and MSODRAWINGGROUP 8 per drawing: limits well inside 8224 bytes.
  if (workbook.sheets.size() > kMaxSheets) refuse("too many sheets");
  size_t filtered = 0;
  for (const Sheet& sheet : workbook.sheets) filtered += sheet.autoFilter ? 1 : 0;
  if (filtered > kMaxFilteredSheets) refuse("too many sheets with an autofilter");
  if (workbook.activeSheet < 0 || static_cast<size_t>(workbook.activeSheet) >= workbook.sheets.size())
    refuse("the active sheet does not exist");
  std::vector<std::vector<uint16_t>> names;
  // The texts whose length has been checked: while the cells use texts 0,
  // 1, 2, ... in order of first use (what an import makes), those below
  // `nextInOrder`; after the first cell out of that order, `checked`.
  uint32_t nextInOrder = 0;
  bool inOrder = true;
  std::vector<bool> checked;
  std::vector<uint16_t> units;
  for (const Sheet& sheet : workbook.sheets) {
    validateSheetName(sheet.name, names);
    if (sheet.autoFilter && !onSheet(*sheet.autoFilter)) refuse("autofilter range off the sheet " + sheet.name);
    if (sheet.selectedRow < 0 || sheet.selectedRow >= kMaxRows || sheet.selectedCol < 0 || sheet.selectedCol >= kMaxCols)
      refuse("selected cell off the sheet " + sheet.name);
    for (const auto& w : sheet.columnWidths)
      if (w && *w > 255 * 256) refuse("column wider than 255 characters on the sheet " + sheet.name);
    if (sheet.defaultColumnWidthChars > 255) refuse("default column width over 255 characters");
    for (int32_t r = sheet.firstStoredRow(); r < sheet.endStoredRow(); ++r) {
      Sheet::RowCells row = sheet.rowCells(r);
      for (size_t c = 0; c < row.count; ++c) {
        uint32_t s = row.cells[c];
        if (s == Sheet::kNoCell) continue;
        int64_t col = row.firstCol + static_cast<int64_t>(c);
        if (r < 0 || r >= kMaxRows || col < 0 || col >= kMaxCols) refuse("a cell lies off the sheet " + sheet.name);
        if (s >= workbook.strings.size()) refuse("a cell refers to a text that does not exist");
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
        if (units.size() > static_cast<size_t>(kMaxCellChars)) refuse("a text is longer than 32767 characters");
      }
    }
  }
}

ByteBuffer buildWorkbookStream(const Workbook& workbook) {
  validateWorkbook(workbook);
  ByteBuffer b;
  writeWorkbookStream(workbook, b);
  return b;
}

void writeWorkbookStream(const Workbook& workbook, ByteBuffer& b) {
  const SstPlan sst = planSst(workbook);
  const GlobalsPlan globals = planGlobals(workbook);
  std::vector<size_t> bofFields = writeGlobals(b, workbook, globals, sst);
  for (size_t i = 0; i < workbook.sheets.size(); ++i) {
    b.patchU32(bofFields[i], static_cast<uint32_t>(b.size()));
    SheetContext context;
    context.active = static_cast<int32_t>(i) == workbook.activeSheet;
    if (globals.drawingOf[i] >= 0) context.drawingId = globals.drawings[globals.drawingOf[i]].drawingId;
    writeWorksheet(b, workbook.sheets[i], sst, context);
  }
  // A version-3 compound file stays below 2 GB (stream offsets are 32-bit).
  if (compoundLayout(b.size()).fileSize() >= (uint64_t{1} << 31)) refuse("the workbook would exceed 2 GB");
}

void writeWorkbook(const Workbook& workbook, ByteSink& sink) {
  ByteBuffer stream = buildWorkbookStream(workbook);
  writeCompoundFile(stream, sink);
}

}  // namespace gm::xls
