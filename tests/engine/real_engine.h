// The real engine behind TextToExcel: the real import and the real .xls
// writer; only the messages, the desktop opener and the temporary folder
// (the test's own) are faked.
#pragma once

#include <string>

#include "automation/factory_registry.h"
#include "engine/embedded_excel.h"
#include "engine_harness.h"
#include "export/text_to_excel.h"

namespace gm::test {

struct Conversion {
  TempDir dir;
  FakeUi ui;
  RecordingOpener opener;
  FactoryRegistry registry;

  Conversion() {
    engine::EngineServices services{ui, nativeFileSystem(), opener};
    services.recoveryFolder = [this] { return dir.path(); };
    engine::registerEmbeddedExcel(registry, services);
  }

  // Converts the comma-separated file `input`; `shaping` 1 fits the widths,
  // sets the filter and freezes the first row, 0 does none of these.
  int16_t convert(const std::string& input, const std::string& xlsPath, int16_t startRow = 0, int16_t startCol = 0,
                  int16_t shaping = 1) {
    return TextToExcel({ui, registry}, input, xlsPath, shaping, shaping, shaping, startRow, startCol, {true, false}, 1);
  }

  // The same for `text` written to "work.csv" in the test's folder.
  int16_t run(const std::string& text, const std::string& xlsPath, int16_t startRow = 0, int16_t startCol = 0,
              int16_t shaping = 1) {
    return convert(dir.write("work.csv", text), xlsPath, startRow, startCol, shaping);
  }
};

}  // namespace gm::test
