#include "app/win32/spreadsheet_objects.h"

namespace gm::win32 {

ObjectFactory& spreadsheetObjects(FactoryRegistry& registry, engine::EngineServices engine) {
  engine::registerEmbeddedExcel(registry, std::move(engine));
  return registry;
}

}  // namespace gm::win32
