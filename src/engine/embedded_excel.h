// The embedded "Excel.Application": our own engine that answers the calls
// the export makes, imports the text file itself and writes the .xls file
// itself.
//
//   FactoryRegistry registry;
//   gm::engine::registerEmbeddedExcel(registry, {ui, nativeFileSystem(), nativeDesktopOpener()});
//   ObjectRef excel = registry.createObject("Excel.Application");
//
// Each createObject gives a new, independent application object. When it is
// released while visible, its workbook is handed to `opener`: the saved
// file, or a recovery copy in the temporary folder when the workbook was
// never saved in its present state.
#pragma once

#include <functional>
#include <string>

#include "automation/factory_registry.h"
#include "common/ui_services.h"
#include "engine/import/text_import.h"
#include "platform/desktop_opener.h"
#include "platform/file_system.h"
#include "xls/atomic_save.h"
#include "xls/workbook.h"

namespace gm::engine {

struct EngineServices {
  UiServices& ui;         // the import warnings
  FileSystem& files;      // the existence rule and the checks before saving
  DesktopOpener& opener;  // the hand-over at release

  // Seams for tests. Left empty, registerEmbeddedExcel fills them with the
  // real import, the .xls writer, the process's current folder and the
  // user's cache folder (platform/files.h). SaveAs writes with the usual
  // access, the recovery copy owner-only.
  std::function<TextImportReport(const std::string& path, const TextImportOptions&, CellSink&)> importText = {};
  std::function<void(const xls::Workbook&, const std::string& path, xls::FileAccess)> saveWorkbook = {};
  std::function<std::string()> currentFolder = {};
  // Where recovery copies go; an empty answer writes none (the headless
  // converter: the input is still there to convert again).
  std::function<std::string()> recoveryFolder = {};
};

// Registers the progId "Excel.Application".
void registerEmbeddedExcel(FactoryRegistry& registry, EngineServices services);

// A new application object; every seam of `services` must be filled.
ObjectRef createEmbeddedExcel(EngineServices services);

}  // namespace gm::engine
