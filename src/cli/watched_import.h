// The embedded engine's text import, telling an ImportWatch as it goes:
// the file source counts the bytes it gives (a seek back to re-read an
// unclosed quote's line counts from there again), the sink notes the row of
// the last cell it passes on, and the report says what was left out.
//
//   services.importText = watchedImport(watch);
#pragma once

#include <functional>
#include <string>

#include "cli/import_watch.h"
#include "engine/import/text_import.h"

namespace gm::cli {

using ImportFunction = std::function<engine::TextImportReport(const std::string& path, const engine::TextImportOptions&,
                                                              engine::CellSink&)>;

// `watch` must outlive every import made through the function.
ImportFunction watchedImport(ImportWatch& watch);

}  // namespace gm::cli
