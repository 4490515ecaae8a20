// The headless converter: the conversion command and the export's sequence
// of the desktop program, driven by command-line options instead of the
// window, once per INPUT. Kept apart from main() so tests run it in-process.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "automation/object.h"
#include "cli/console_language.h"
#include "cli/convert_options.h"
#include "cli/import_watch.h"
#include "common/ui_services.h"
#include "platform/desktop_opener.h"
#include "platform/file_system.h"

namespace gm::cli {

// From best to worst, as a run over several INPUTs ranks them: it ends
// with the worst.
inline constexpr int kExitSaved = 0;
inline constexpr int kExitSavedDataLeftOut = 3;  // saved, but rows, fields or characters did not fit
inline constexpr int kExitUsage = 2;             // also: an existing workbook left alone
inline constexpr int kExitFailed = 1;            // also: the report or a message could not be written
// Ended by a termination request: 128 + the signal (130 Ctrl-C, 143 SIGTERM,
// 129 SIGHUP), as shells report a program the signal ended. The INPUTs
// after it are not converted.
inline constexpr int kExitInterruptedBase = 128;

struct ConverterPlatform {
  FileSystem& fs;
  DesktopOpener& opener;
  std::string currentFolder;
  // Registers the spreadsheet back end (the built-in engine, or Excel) for
  // the given UI services, opener and import watch, and gives the factory
  // to create it with. Called once per run.
  std::function<ObjectFactory&(UiServices&, DesktopOpener&, ImportWatch&, SpreadsheetProgram)> backEnds;
  // Reads standard input (platform/standard_streams.h): up to the size
  // given, 0 at its end.
  std::function<size_t(char*, size_t)> readStandardInput;
  Language language = Language::English;
  // Whether standard error is a terminal, where progress may show.
  bool errorsToTerminal = false;
  // Whether standard output is a terminal, where no workbook is written.
  bool outputToTerminal = false;
};

// `out` takes the names of the saved workbooks (or the workbook itself for
// OUTPUT "-"), `err` the messages.
int runConverter(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 ConverterPlatform platform);

}  // namespace gm::cli
