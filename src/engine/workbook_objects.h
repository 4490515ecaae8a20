// The objects between the application and a worksheet: the Workbooks
// collection and the workbook.
//
//   Workbooks: Count, Item(Index), OpenText(Filename, DataType,
//              TextQualifier, Comma, Tab, FieldInfo)
//   Workbook:  Worksheets(Index), Name, SaveAs(Filename, FileFormat)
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

}  // namespace gm::engine
