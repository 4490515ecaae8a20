// Which program does the spreadsheet work for the Windows desktop program:
// the one place where the "Excel.Application" the export creates is chosen.
// Microsoft Excel (through COM) whenever it can be created; otherwise the
// built-in engine, whose finished workbook is opened with the default
// program for .xls files (the engine's desktop opener, the shell's "open").
//
//   SpreadsheetObjects spreadsheets({ui, fs, nativeDesktopOpener()});
//   frmMain presenter(window, {..., spreadsheets.factory(), ...});
#pragma once

#include <memory>

#include "automation/factory_registry.h"
#include "automation/fallback_factory.h"
#include "engine/embedded_excel.h"

namespace gm::win32 {

class SpreadsheetObjects {
 public:
  explicit SpreadsheetObjects(engine::EngineServices engine);
  SpreadsheetObjects(const SpreadsheetObjects&) = delete;
  SpreadsheetObjects& operator=(const SpreadsheetObjects&) = delete;

  // Excel or, when it cannot be created (error 429), the engine.
  ObjectFactory& factory() { return excelOrEngine_; }

 private:
  std::unique_ptr<ObjectFactory> excel_;
  FactoryRegistry engine_;
  FallbackFactory excelOrEngine_;
};

}  // namespace gm::win32
