// The embedded "Excel.Application": our own engine that answers the calls
// the export makes, imports the text file itself and writes the .xls (or
// .xlsx) file itself.
//
//   FactoryRegistry registry;
//   gm::engine::registerEmbeddedExcel(registry, {ui, nativeFileSystem(), nativeDesktopOpener()});
//   ObjectRef excel = registry.createObject("Excel.Application");
//   ObjectRef forXlsx = registry.createObject("Excel.Application", {{"FileFormat", Variant(int16_t{51})}});
//
// The hint FileFormat (as SaveAs takes it) sizes the sheet OpenText fills:
// 51 (.xlsx) gives a sheet of 1,048,576 rows × 16,384 columns; anything
// else, or no hint, the .xls sheet of 65536 × 256, so that an .xls
// conversion imports, warns and saves as it always did. Excel itself
// imports into its large sheet whatever it saves later; the engine asks to
// be told, so that an .xls conversion never holds rows it cannot save. A
// build without the .xlsx writer refuses to create an application for 51
// (error 429, saying why), before anything is imported.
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
#include "engine/book_format.h"
#include "engine/import/text_import.h"
#include "model/workbook.h"
#include "platform/desktop_opener.h"
#include "platform/file_system.h"
#include "xls/atomic_save.h"

namespace gm::engine {

struct EngineServices {
  UiServices& ui;         // the import warnings
  FileSystem& files;      // the existence rule and the checks before saving
  DesktopOpener& opener;  // the hand-over at release

  // Seams for tests. Left empty, registerEmbeddedExcel fills them with the
  // real import, the writers (.xls, and .xlsx where built), the process's
  // current folder and the user's cache folder (platform/file_system.h). SaveAs
  // writes with the usual access, the recovery copy owner-only.
  std::function<TextImportReport(const std::string& path, const TextImportOptions&, CellSink&)> importText = {};
  std::function<void(const model::Workbook&, const std::string& path, BookFormat, xls::FileAccess)> saveWorkbook = {};
  std::function<std::string()> currentFolder = {};
  // Where recovery copies go; an empty answer writes none (the headless
  // converter: the input is still there to convert again).
  std::function<std::string()> recoveryFolder = {};
};

// Registers the progId "Excel.Application".
void registerEmbeddedExcel(FactoryRegistry& registry, EngineServices services);

// The format the hints of createObject ask for (.xls unless FileFormat is 51).
BookFormat bookFormatForHints(const NamedArgs& hints);

// A new application object whose sheet is `format`'s; every seam of
// `services` must be filled.
ObjectRef createEmbeddedExcel(EngineServices services, BookFormat format = BookFormat::kXls);

}  // namespace gm::engine
