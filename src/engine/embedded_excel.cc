/*
 * Completes the services with the real implementations where the caller left a seam empty, then
 * registers the factory.
 */
#include "engine/embedded_excel.h"

#include "platform/files.h"
#include "platform/process.h"

namespace gm::engine {

void registerEmbeddedExcel(FactoryRegistry& registry, EngineServices services) {
  if (!services.importText) services.importText = importTextFile;
  if (!services.saveWorkbook)
    services.saveWorkbook = [](const xls::Workbook& workbook, const std::string& path, xls::FileAccess access) {
      xls::saveWorkbookAtomically(workbook, path, nativeFileOps(), access);
    };
  if (!services.currentFolder) services.currentFolder = currentFolder;
  if (!services.recoveryFolder) services.recoveryFolder = userCacheFolder;
  // The factory keeps its own copy of the services, but `ui`, `files` and `opener` are references
  // and must outlive it.
  registry.add("Excel.Application", [services] { return createEmbeddedExcel(services); });
}

}  // namespace gm::engine
