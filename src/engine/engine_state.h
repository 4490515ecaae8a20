// What one application object and everything reached from it share: the
// services, the format it was created for, the open workbook, visibility,
// the alerts setting and what has been saved where.
// Objects hold it, never the application object itself, so that releasing
// the application object is what the client does last.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/book.h"
#include "engine/embedded_excel.h"

namespace gm::engine {

struct EngineState {
  EngineState(EngineServices s, BookFormat f) : services(std::move(s)), format(f), sheetSize(sheetSizeOf(f)) {}

  EngineServices services;
  // The format the application was created for: OpenText makes a sheet of
  // its size, and a recovery copy is written in it.
  const BookFormat format;
  const model::SheetSize sheetSize;
  std::unique_ptr<Book> book;  // after OpenText; the engine holds one workbook
  bool visible = false;
  // While it is true, Excel asks before SaveAs replaces a file.
  bool displayAlerts = true;

  // Every change to the workbook counts up `changes`; a file written at a
  // count holds the workbook as it then stood.
  uint64_t changes = 0;
  std::optional<std::string> savedPath;
  uint64_t savedAt = 0;
  std::optional<std::string> recoveryPath;
  uint64_t recoveryAt = 0;
  std::string lastSaveTarget;  // names the recovery copy after a failed save

  void changed() { ++changes; }
  // The open workbook; error 1004 naming `member` when there is none.
  Book& requireBook(const char* member);
};

}  // namespace gm::engine
