// gridmorph-convert's run over a test's folder and file system, with the
// built-in engine set up as the converter's main() sets it up: its import
// watched, no recovery copies. Standard input is empty. A test may change
// the engine's services before each run hands them over (its save, say).
//
//   test::EngineConverter converter{fs, opener, dir.path()};
//   int exit = converter.run({"--force", "list.csv"}, out, err);
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "automation/factory_registry.h"
#include "base/message.h"
#include "cli/converter.h"
#include "cli/watched_import.h"
#include "engine/embedded_excel.h"
#include "platform/file_system.h"

namespace gm::test {

class EngineConverter {
 public:
  EngineConverter(FileSystem& fs, DesktopOpener& opener, std::string folder)
      : fs_(fs), opener_(opener), folder_(std::move(folder)) {}

  // Called with the engine's services of each run, last before the engine
  // is registered.
  std::function<void(engine::EngineServices&)> adjustServices;

  int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
          Language language = Language::English) {
    cli::ConverterPlatform platform{
        .fs = fs_,
        .opener = opener_,
        .currentFolder = folder_,
        .backEnds = [this](UiServices& ui, DesktopOpener& handOver, cli::ImportWatch& importWatch,
                           cli::SpreadsheetProgram) -> ObjectFactory& {
          engine::EngineServices services{ui, fs_, handOver};
          services.importText = cli::watchedImport(importWatch);
          services.recoveryFolder = [] { return std::string(); };
          if (adjustServices) adjustServices(services);
          registry_ = std::make_unique<FactoryRegistry>();
          engine::registerEmbeddedExcel(*registry_, std::move(services));
          return *registry_;
        },
        .readStandardInput = [](char*, size_t) { return size_t{0}; },
        .language = language,
    };
    return cli::runConverter(args, out, err, platform);
  }

 private:
  FileSystem& fs_;
  DesktopOpener& opener_;
  std::string folder_;
  std::unique_ptr<FactoryRegistry> registry_;
};

}  // namespace gm::test
