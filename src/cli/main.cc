// gridmorph-convert: the headless front end.
#include <unistd.h>

#include <climits>
#include <iostream>

#include "automation/factory_registry.h"
#include "cli/converter.h"
#include "engine/embedded_excel.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  char cwd[PATH_MAX];
  std::string folder = ::getcwd(cwd, sizeof cwd) ? cwd : ".";

  gm::FactoryRegistry registry;
  gm::cli::ConverterPlatform platform{
      gm::posixFileSystem(), gm::posixDesktopOpener(), folder,
      [&](gm::UiServices& ui, gm::DesktopOpener& opener) -> gm::ObjectFactory& {
        gm::engine::registerEmbeddedExcel(registry, {ui, gm::posixFileSystem(), opener});
        return registry;
      }};
  return gm::cli::runConverter(args, std::cout, std::cerr, platform);
}
