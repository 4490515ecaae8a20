/*
 * Answers the application object's members through a static table that pairs each name and its
 * parameters with a getter and, for Visible and DisplayAlerts, a setter. The getters for
 * workbooks, cells, ranges and the window pass on the same shared EngineState, so what one object
 * changes there the others see.
 */
#include "engine/application_object.h"

#include "engine/range_object.h"
#include "engine/recovery.h"
#include "engine/sheet_objects.h"
#include "engine/workbook_objects.h"

namespace gm::engine {

// Tied to the release of this object and not to the end of the state, which objects handed out
// earlier may still hold.
ApplicationObject::~ApplicationObject() { handOverToDesktop(*state_); }

const MemberTable<ApplicationObject>& ApplicationObject::members() {
  static const MemberTable<ApplicationObject> table{
      {"Workbooks", {{"Index"}}, &ApplicationObject::workbooks},
      {"Cells", kCellsParameters, &ApplicationObject::cells},
      {"Range", kRangeParameters, &ApplicationObject::range},
      {"ActiveWindow", {}, &ApplicationObject::activeWindow},
      {"Visible", {}, &ApplicationObject::visible, &ApplicationObject::setVisible},
      {"DisplayAlerts", {}, &ApplicationObject::displayAlerts, &ApplicationObject::setDisplayAlerts},
  };
  return table;
}

Variant ApplicationObject::workbooks(const Arguments& args) {
  // find(0) gives null when the index is left out: Workbooks(1) goes straight to the item, plain
  // Workbooks gives the collection.
  if (const Variant* index = args.find(0)) return WorkbooksObject::item(state_, *index);
  return Variant(ObjectRef(std::make_shared<WorkbooksObject>(state_)));
}

Variant ApplicationObject::cells(const Arguments& args) { return cellsProperty(state_, args); }
Variant ApplicationObject::range(const Arguments& args) { return rangeProperty(state_, args); }

Variant ApplicationObject::activeWindow(const Arguments&) {
  state_->requireBook("ActiveWindow");
  return Variant(ObjectRef(std::make_shared<WindowObject>(state_)));
}

Variant ApplicationObject::visible(const Arguments&) { return Variant(state_->visible); }
void ApplicationObject::setVisible(const Variant& value) { state_->visible = asBoolean(value); }

Variant ApplicationObject::displayAlerts(const Arguments&) { return Variant(state_->displayAlerts); }
void ApplicationObject::setDisplayAlerts(const Variant& value) { state_->displayAlerts = asBoolean(value); }

// The state is allocated apart from the application object so that it can outlive it.
ObjectRef createEmbeddedExcel(EngineServices services, BookFormat format) {
  return std::make_shared<ApplicationObject>(std::make_shared<EngineState>(std::move(services), format));
}

}  // namespace gm::engine
