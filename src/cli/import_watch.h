// What the converter learns from the text import while a conversion runs:
// how far it has read (for the progress line) and whether it left data out
// (exit code 3). The back end calls it; cli/watched_import.h connects the
// embedded engine's import to it.
#pragma once

#include <cstdint>

namespace gm::cli {

class ImportWatch {
 public:
  virtual ~ImportWatch() = default;
  // The import of a file of `totalBytes` (0: not known) begins.
  virtual void started(uint64_t totalBytes) = 0;
  // `bytesRead` of the file are read; the sheet has `rows` rows so far.
  virtual void reading(uint64_t bytesRead, int32_t rows) = 0;
  // The import ended; `dataLeftOut` when rows, fields or characters past
  // the sheet's limits are not in the workbook.
  virtual void finished(bool dataLeftOut) = 0;
};

}  // namespace gm::cli
