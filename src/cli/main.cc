// gridmorph-convert: the headless front end.
#include <iostream>

#include "automation/factory_registry.h"
#include "cli/converter.h"
#include "engine/embedded_excel.h"
#include "platform/process.h"
#include "platform/termination.h"

int main(int argc, char** argv) {
  std::vector<std::string> args = gm::programArguments(argc, argv);
  // Ctrl-C, SIGTERM and SIGHUP stop the conversion at its next safe point;
  // what it made is removed on the way out.
  gm::TerminationWatch termination([](int) {});

  gm::FactoryRegistry registry;
  gm::cli::ConverterPlatform platform{
      gm::nativeFileSystem(), gm::nativeDesktopOpener(), gm::currentFolder(),
      [&](gm::UiServices& ui, gm::DesktopOpener& opener) -> gm::ObjectFactory& {
        gm::engine::registerEmbeddedExcel(registry, {ui, gm::nativeFileSystem(), opener});
        return registry;
      }};
  return gm::cli::runConverter(args, std::cout, std::cerr, platform);
}
