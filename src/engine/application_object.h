// The application object, "Excel.Application".
//
// Members: Workbooks(Index), Cells(RowIndex, ColumnIndex), Range(Cell1,
// Cell2), ActiveWindow, Visible and DisplayAlerts (both settable). Cells,
// Range and ActiveWindow act on the active sheet and its window.
//
// Releasing it while it is visible hands the workbook to the desktop
// program (see recovery.h).
#pragma once

#include <memory>

#include "engine/dispatch.h"
#include "engine/engine_state.h"

namespace gm::engine {

class ApplicationObject : public Dispatched<ApplicationObject> {
 public:
  explicit ApplicationObject(std::shared_ptr<EngineState> state) : state_(std::move(state)) {}
  ~ApplicationObject() override;
  ApplicationObject(const ApplicationObject&) = delete;
  ApplicationObject& operator=(const ApplicationObject&) = delete;

  static const MemberTable<ApplicationObject>& members();

 private:
  Variant workbooks(const Arguments& args);
  Variant cells(const Arguments& args);
  Variant range(const Arguments& args);
  Variant activeWindow(const Arguments& args);
  Variant visible(const Arguments& args);
  void setVisible(const Variant& value);
  Variant displayAlerts(const Arguments& args);
  void setDisplayAlerts(const Variant& value);

  std::shared_ptr<EngineState> state_;
};

}  // namespace gm::engine
