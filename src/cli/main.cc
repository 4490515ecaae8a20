// gridmorph-convert: the headless front end.
#include <iostream>

#include "automation/factory_registry.h"
#include "common/error.h"
#include "cli/converter.h"
#include "engine/embedded_excel.h"
#include "platform/console_text.h"
#include "platform/process.h"
#include "platform/termination.h"

int main(int argc, char** argv) {
  gm::showUtf8OnTheConsole();
  std::vector<std::string> args = gm::programArguments(argc, argv);
  // Ctrl-C, SIGTERM and SIGHUP stop the conversion at its next safe point;
  // what it made is removed on the way out.
  gm::TerminationWatch termination([](int) {});

  gm::FactoryRegistry registry;
  gm::cli::ConverterPlatform platform{
      gm::nativeFileSystem(), gm::nativeDesktopOpener(), gm::currentFolder(),
      [&](gm::UiServices& ui, gm::DesktopOpener& opener) -> gm::ObjectFactory& {
        gm::engine::EngineServices services{ui, gm::nativeFileSystem(), opener};
        // No recovery copies: the input is still there to convert again.
        services.recoveryFolder = [] { return std::string(); };
        gm::engine::registerEmbeddedExcel(registry, std::move(services));
        return registry;
      }};
  try {
    return gm::cli::runConverter(args, std::cout, std::cerr, platform);
  } catch (...) {
    // Whatever escaped (out of memory outside a conversion's own report)
    // is said in one line; what the conversion made was removed on the way.
    gm::Error failure = gm::currentFailure();
    std::cerr << "gridmorph-convert: エラー (" << failure.number() << ") " << failure.description() << "\n";
    return gm::cli::kExitFailed;
  }
}
