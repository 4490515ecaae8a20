// The built-in engine as the desktop program registers it, over a test's
// UI services and file system, with a desktop that opens nothing (the
// workbooks it is asked to open are in `opener.opened`).
#pragma once

#include "automation/factory_registry.h"
#include "common/ui_services.h"
#include "engine/embedded_excel.h"
#include "platform/file_system.h"
#include "support/recording_opener.h"

namespace gm::test {

struct EmbeddedEngine {
  EmbeddedEngine(UiServices& ui, FileSystem& fs) { engine::registerEmbeddedExcel(objects, {ui, fs, opener}); }

  RecordingOpener opener;
  FactoryRegistry objects;
};

}  // namespace gm::test
