/*
 * Joins installed Excel and the built-in engine into one factory.
 */
#include "app/win32/spreadsheet_objects.h"

#include "automation/installed_excel.h"

namespace gm::win32 {

SpreadsheetObjects::SpreadsheetObjects(engine::EngineServices engine)
    : excel_(installedExcel()), excelOrEngine_(*excel_, engine_) {
  // The fallback was built from engine_ while that was still empty; the engine is registered here.
  engine::registerEmbeddedExcel(engine_, std::move(engine));
}

}  // namespace gm::win32
