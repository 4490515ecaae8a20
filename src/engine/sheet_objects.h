// The objects between the application and a range: the Workbooks
// collection, the workbook, its worksheet and the window.
//
//   Workbooks: Count, Item(Index), OpenText(Filename, DataType,
//              TextQualifier, Comma, Tab, FieldInfo)
//   Workbook:  Worksheets(Index), Name, SaveAs(Filename, FileFormat)
//   Worksheet: Range(Cell1, Cell2), Cells(RowIndex, ColumnIndex), Activate,
//              Name (settable, Excel's sheet-name rules)
//   Window:    SplitColumn, SplitRow, FreezePanes (all settable)
#pragma once

#include <memory>

#include "engine/dispatch.h"
#include "engine/engine_state.h"

namespace gm::engine {

class WorkbooksObject : public Dispatched<WorkbooksObject> {
 public:
  explicit WorkbooksObject(std::shared_ptr<EngineState> state) : state_(std::move(state)) {}
  static const MemberTable<WorkbooksObject>& members();
  // Workbooks(Index): by number (1) or by the book's name; error 9 else.
  static Variant item(const std::shared_ptr<EngineState>& state, const Variant& index);

 private:
  Variant count(const Arguments& args);
  Variant itemMember(const Arguments& args);
  Variant openText(const Arguments& args);
  std::shared_ptr<EngineState> state_;
};

class WorkbookObject : public Dispatched<WorkbookObject> {
 public:
  explicit WorkbookObject(std::shared_ptr<EngineState> state) : state_(std::move(state)) {}
  static const MemberTable<WorkbookObject>& members();

 private:
  Variant worksheets(const Arguments& args);
  Variant name(const Arguments& args);
  Variant saveAs(const Arguments& args);
  std::shared_ptr<EngineState> state_;
};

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
