// The headless converter: the conversion command and the export's sequence
// of the desktop program, driven by command-line options instead of the
// window. Kept apart from main() so tests run it in-process.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "automation/object.h"
#include "platform/desktop_opener.h"
#include "platform/file_system.h"
#include "common/ui_services.h"

namespace gm::cli {

inline constexpr int kExitSaved = 0;
inline constexpr int kExitFailed = 1;  // also: the report or a message could not be written
inline constexpr int kExitUsage = 2;
// Ended by a termination request: 128 + the signal (130 Ctrl-C, 143 SIGTERM,
// 129 SIGHUP), as shells report a program the signal ended.
inline constexpr int kExitInterruptedBase = 128;

struct ConverterPlatform {
  FileSystem& fs;
  DesktopOpener& opener;
  std::string currentFolder;
  // Registers the spreadsheet back ends for the given UI services and
  // opener, and gives the factory to create them with.
  std::function<ObjectFactory&(UiServices&, DesktopOpener&)> backEnds;
};

int runConverter(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 ConverterPlatform platform);

}  // namespace gm::cli
