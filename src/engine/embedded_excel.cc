#include "engine/embedded_excel.h"

#include <cstdlib>
#include <filesystem>

namespace gm::engine {
namespace {

std::string processCurrentFolder() {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::current_path(ec);
  return ec ? std::string(".") : folder.string();
}

std::string processTempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? std::string(tmp) : std::string("/tmp");
}

}  // namespace

void registerEmbeddedExcel(FactoryRegistry& registry, EngineServices services) {
  if (!services.importText) services.importText = importTextFile;
  if (!services.saveWorkbook)
    services.saveWorkbook = [](const xls::Workbook& workbook, const std::string& path, xls::FileAccess access) {
      xls::saveWorkbookAtomically(workbook, path, xls::posixFileOps(), access);
    };
  if (!services.currentFolder) services.currentFolder = processCurrentFolder;
  if (!services.tempFolder) services.tempFolder = processTempFolder;
  registry.add("Excel.Application", [services] { return createEmbeddedExcel(services); });
}

}  // namespace gm::engine
