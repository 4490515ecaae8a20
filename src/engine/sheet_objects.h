// The worksheet (between the workbook and a range) and the window (the
// application's ActiveWindow).
//
//   Worksheet: Range(Cell1, Cell2), Cells(RowIndex, ColumnIndex), Activate,
//              Name (settable, Excel's sheet-name rules)
//   Window:    SplitColumn, SplitRow, FreezePanes (all settable)
#pragma once

#include <memory>

#include "engine/dispatch.h"
#include "engine/engine_state.h"

namespace gm::engine {

class WorksheetObject : public Dispatched<WorksheetObject> {
 public:
  explicit WorksheetObject(std::shared_ptr<EngineState> state) : state_(std::move(state)) {}
  static const MemberTable<WorksheetObject>& members();

 private:
  Variant range(const Arguments& args);
  Variant cells(const Arguments& args);
  Variant activate(const Arguments& args);
  Variant name(const Arguments& args);
  void setName(const Variant& value);
  std::shared_ptr<EngineState> state_;
};

class WindowObject : public Dispatched<WindowObject> {
 public:
  explicit WindowObject(std::shared_ptr<EngineState> state) : state_(std::move(state)) {}
  static const MemberTable<WindowObject>& members();

 private:
  Variant splitColumn(const Arguments& args);
  void setSplitColumn(const Variant& value);
  Variant splitRow(const Arguments& args);
  void setSplitRow(const Variant& value);
  Variant freezePanes(const Arguments& args);
  void setFreezePanes(const Variant& value);
  // Carries the window's split and freeze into the sheet model.
  void applyFreeze(Book& book);
  std::shared_ptr<EngineState> state_;
};

}  // namespace gm::engine
