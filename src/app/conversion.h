// One run of the conversion command, as the main window and the console
// converter both ask for it: the user's choices in a request, the services
// it works with, and how it ended.
//
//   ConversionRequest request{.input = "/data/list.csv", .output = "/data/list.xls"};
//   ConversionOutcome outcome = runConversion(request, {ui, fs, objects});
//
// The steps, in order: the input must exist; input and output must be two
// files; what stopped runs left is cleaned up; a working copy's name is
// found; an existing output is asked about (No stops, nothing changed; Yes
// keeps the old workbook until the save replaces it whole); the input is
// copied to the working copy (into a private folder when its own folder
// takes none); the start row and column texts become 16-bit numbers; the
// hourglass shows while TextToExcel runs; the working copy goes, the
// pointer comes back. Failures outside the export's own handling are
// thrown to the caller, with everything the run made already removed.
#pragma once

#include <cstdint>
#include <string>

#include "automation/object.h"
#include "common/ui_services.h"
#include "export/text_to_excel.h"
#include "platform/file_system.h"

namespace gm {

struct ConversionRequest {
  std::string input;   // the text file, as named
  std::string output;  // the workbook
  DelimFlags delimFlags{true, false};
  int16_t dataType = 1;  // 1 delimited, 2 fixed length
  int16_t autoFit = 1, autoFilter = 1, freezePanes = 1;
  // The texts of the start row and column, converted at their step, so
  // that a text that is no number fails there.
  std::string startRow = "0", startCol = "0";
};

struct ConversionServices {
  UiServices& ui;
  FileSystem& fs;
  ObjectFactory& objects;
};

// How a run of the conversion command ended, for front ends that report it
// (the console converter's exit code).
enum class ConversionOutcome {
  NotRun,
  InputMissing,  // the input name is no existing file
  Declined,      // the user answered No to replacing the workbook
  Refused,       // stopped with a warning before anything changed
  Saved,         // the workbook was saved
  SaveFailed,    // the export could not save; the workbook is open unsaved
  ExportFailed,  // the export reported a failure before the save
  Failed,        // a failure inside the command itself, reported
};

ConversionOutcome runConversion(const ConversionRequest& request, ConversionServices services);

}  // namespace gm
