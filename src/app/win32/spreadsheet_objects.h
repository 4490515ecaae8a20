// Which program does the spreadsheet work for the Windows desktop program:
// the one place where the "Excel.Application" the export creates is chosen.
// Today that is the built-in engine, whose finished workbook is opened with
// the default program for .xls files (the shell's "open"). A back end that
// drives Excel itself registers here and is preferred when Excel can be
// created, the engine staying as the fallback.
#pragma once

#include "automation/factory_registry.h"
#include "engine/embedded_excel.h"

namespace gm::win32 {

// Registers the back ends in `registry` and gives the factory the export
// creates its objects with.
ObjectFactory& spreadsheetObjects(FactoryRegistry& registry, engine::EngineServices engine);

}  // namespace gm::win32
