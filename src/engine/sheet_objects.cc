/*
 * Answers for the worksheet and the window, two thin objects over one shared EngineState. Range
 * and Cells are passed on to the functions the application uses as well. The window's split and
 * freeze settings live on the Book, while the sheet keeps only whether its top row is frozen. Each
 * window setter stores its value, lets applyFreeze judge all three settings together, and puts the
 * old value back when that throws.
 */
#include "engine/sheet_objects.h"

#include "base/error.h"
#include "engine/range_object.h"
#include "engine/sheet_name.h"

namespace gm::engine {

const MemberTable<WorksheetObject>& WorksheetObject::members() {
  static const MemberTable<WorksheetObject> table{
      {"Range", kRangeParameters, &WorksheetObject::range},
      {"Cells", kCellsParameters, &WorksheetObject::cells},
      {"Activate", {}, &WorksheetObject::activate},
      {"Name", {}, &WorksheetObject::name, &WorksheetObject::setName},
  };
  return table;
}

Variant WorksheetObject::range(const Arguments& args) { return rangeProperty(state_, args); }
Variant WorksheetObject::cells(const Arguments& args) { return cellsProperty(state_, args); }

Variant WorksheetObject::activate(const Arguments&) {
  // Does not count as a change, so a copy saved before stays current.
  state_->requireBook("Activate").workbook().activeSheet = 0;
  return Variant(true);
}

Variant WorksheetObject::name(const Arguments&) { return Variant(state_->requireBook("Name").sheet().name); }

void WorksheetObject::setName(const Variant& value) {
  Book& book = state_->requireBook("Name");
  const std::string& name = asText(value);
  // Checked before anything is stored, so a refused name leaves the old one in place.
  if (!isValidSheetName(name)) throw Error(err::kApplicationDefined, Message(MessageId::kInvalidSheetName));
  book.sheet().name = name;
  state_->changed();
}

const MemberTable<WindowObject>& WindowObject::members() {
  static const MemberTable<WindowObject> table{
      {"SplitColumn", {}, &WindowObject::splitColumn, &WindowObject::setSplitColumn},
      {"SplitRow", {}, &WindowObject::splitRow, &WindowObject::setSplitRow},
      {"FreezePanes", {}, &WindowObject::freezePanes, &WindowObject::setFreezePanes},
  };
  return table;
}

namespace {

// Accepts 0, meaning no split, up to limit - 1: with 256 columns, 255 passes and 256 is refused.
int32_t splitValue(const Variant& value, int32_t limit) {
  int32_t n = asInteger(value);
  if (n < 0 || n >= limit) throw Error(err::kApplicationDefined, Message(MessageId::kSplitOutsideSheet));
  return n;
}

}  // namespace

Variant WindowObject::splitColumn(const Arguments&) { return Variant(state_->requireBook("SplitColumn").splitColumn); }
Variant WindowObject::splitRow(const Arguments&) { return Variant(state_->requireBook("SplitRow").splitRow); }
Variant WindowObject::freezePanes(const Arguments&) { return Variant(state_->requireBook("FreezePanes").freezePanes); }

void WindowObject::setSplitColumn(const Variant& value) {
  Book& book = state_->requireBook("SplitColumn");
  // Conversion and range check come before the store, so a failure there has nothing to undo.
  int32_t n = splitValue(value, state_->sheetSize.cols);
  int32_t before = book.splitColumn;
  book.splitColumn = n;
  try {
    applyFreeze(book);
  } catch (...) {
    book.splitColumn = before;
    throw;
  }
}

void WindowObject::setSplitRow(const Variant& value) {
  Book& book = state_->requireBook("SplitRow");
  int32_t n = splitValue(value, state_->sheetSize.rows);
  int32_t before = book.splitRow;
  book.splitRow = n;
  try {
    // While panes are not frozen, any split within the sheet is accepted. Once they are, going
    // from 1 to 2 rows throws and the split returns to 1.
    applyFreeze(book);
  } catch (...) {
    book.splitRow = before;
    throw;
  }
}

void WindowObject::setFreezePanes(const Variant& value) {
  Book& book = state_->requireBook("FreezePanes");
  bool before = book.freezePanes;
  book.freezePanes = asBoolean(value);
  try {
    applyFreeze(book);
  } catch (...) {
    book.freezePanes = before;
    throw;
  }
}

// Frozen panes cover the split rows and columns; with no split, Excel
// freezes above and left of the active cell. The sheet model (and the
// writer) keep one frozen form, the first row.
void WindowObject::applyFreeze(Book& book) {
  model::Sheet& sheet = book.sheet();
  bool frozenTopRow = false;
  if (book.freezePanes) {
    int32_t rows = book.splitRow, cols = book.splitColumn;
    // The selection is read only at this moment; a later Select does not move the freeze. With A2
    // selected, rows is 1 and the top row freezes; B2 gives 1 and 1 and is refused; A1 gives 0 and
    // 0, which passes but freezes nothing.
    if (rows == 0 && cols == 0) rows = sheet.selectedRow, cols = sheet.selectedCol;
    if ((rows != 0 || cols != 0) && !(rows == 1 && cols == 0))
      throw Error(err::kApplicationDefined, Message(MessageId::kFreezeTopRowOnly));
    frozenTopRow = rows == 1;
  }
  // A split that leaves the frozen form as it was is not a change to the sheet.
  if (sheet.frozenTopRow != frozenTopRow) state_->changed();
  sheet.frozenTopRow = frozenTopRow;
}

}  // namespace gm::engine
