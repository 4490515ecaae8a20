// gridmorph-convert: the headless front end.
#include <cstdlib>
#include <iostream>

#include "automation/factory_registry.h"
#include "automation/installed_excel.h"
#include "base/error.h"
#include "cli/converter.h"
#include "cli/watched_import.h"
#include "common/show_err_msg.h"
#include "engine/embedded_excel.h"
#include "platform/console_text.h"
#include "platform/environment.h"
#include "platform/process.h"
#include "platform/standard_streams.h"
#include "platform/termination.h"

int main(int argc, char** argv) {
  gm::showUtf8OnTheConsole();
  std::vector<std::string> args = gm::programArguments(argc, argv);
  // Ctrl-C, SIGTERM and SIGHUP stop the conversion at its next safe point;
  // what it made is removed on the way out.
  gm::TerminationWatch termination;
  // A reader that stops early (`gridmorph-convert in.csv - | head`) is a
  // failed write to report, with what the run made removed.
  gm::failWritesToBrokenPipes();
  const gm::Language language = gm::cli::languageFromEnvironment(gm::processEnvironment());

  // Excel, when asked for, outlives every object the conversion makes of it.
  std::unique_ptr<gm::ObjectFactory> excel;
  gm::FactoryRegistry registry;
  gm::cli::ConverterPlatform platform{
      .fs = gm::nativeFileSystem(),
      .opener = gm::nativeDesktopOpener(),
      .currentFolder = gm::currentFolder(),
      .backEnds = [&](gm::UiServices& ui, gm::DesktopOpener& opener, gm::cli::ImportWatch& watch,
                      gm::cli::SpreadsheetProgram program) -> gm::ObjectFactory& {
        if (program == gm::cli::SpreadsheetProgram::Excel) {
          excel = gm::installedExcel();
          return *excel;
        }
        gm::engine::EngineServices services{ui, gm::nativeFileSystem(), opener};
        services.importText = gm::cli::watchedImport(watch);
        // No recovery copies: the input is still there to convert again.
        services.recoveryFolder = [] { return std::string(); };
        gm::engine::registerEmbeddedExcel(registry, std::move(services));
        return registry;
      },
      .readStandardInput = gm::readStandardInput,
      .language = language,
      .errorsToTerminal = gm::standardErrorIsTerminal(),
      .outputToTerminal = gm::standardOutputIsTerminal(),
  };
  try {
    return gm::cli::runConverter(args, std::cout, std::cerr, platform);
  } catch (...) {
    // Whatever escaped (out of memory outside a conversion's own report)
    // is said in one line; what the conversion made was removed on the way.
    gm::Error failure = gm::currentFailure();
    std::cerr << "gridmorph-convert: " << gm::render(gm::errorLine(failure), language) << "\n";
    return gm::cli::kExitFailed;
  }
}
