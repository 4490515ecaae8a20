// A Range: a rectangle of the workbook's sheet, as Range("A1:Z65536"),
// Cells, Cells(r, c), EntireColumn and SpecialCells give it.
//
// Members: Insert(Shift), ClearContents, Select, EntireColumn, EntireRow,
// AutoFit, AutoFilter, SpecialCells(Type), Row, Column, Address.
#pragma once

#include <memory>

#include "engine/dispatch.h"
#include "engine/engine_state.h"
#include "engine/range_address.h"

namespace gm::engine {

class RangeObject : public Dispatched<RangeObject> {
 public:
  RangeObject(std::shared_ptr<EngineState> state, CellRange area) : state_(std::move(state)), area_(area) {}
  static const MemberTable<RangeObject>& members();
  const CellRange& area() const { return area_; }

 private:
  Variant insert(const Arguments& args);
  Variant clearContents(const Arguments& args);
  Variant select(const Arguments& args);
  Variant entireColumn(const Arguments& args);
  Variant entireRow(const Arguments& args);
  Variant autoFit(const Arguments& args);
  Variant autoFilter(const Arguments& args);
  Variant specialCells(const Arguments& args);
  Variant row(const Arguments& args);
  Variant column(const Arguments& args);
  Variant address(const Arguments& args);

  Book& book(const char* member) { return state_->requireBook(member); }
  model::SheetSize size() const { return state_->sheetSize; }
  Variant rangeOf(const CellRange& area) const;

  std::shared_ptr<EngineState> state_;
  CellRange area_;
};

// Range(Cell1, Cell2) and Cells(RowIndex, ColumnIndex) of the workbook's
// sheet, shared by the application and the worksheet.
inline const std::vector<Parameter> kRangeParameters{{"Cell1", true}, {"Cell2"}};
inline const std::vector<Parameter> kCellsParameters{{"RowIndex"}, {"ColumnIndex"}};
Variant rangeProperty(const std::shared_ptr<EngineState>& state, const Arguments& args);
Variant cellsProperty(const std::shared_ptr<EngineState>& state, const Arguments& args);

}  // namespace gm::engine
