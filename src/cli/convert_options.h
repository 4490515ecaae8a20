// The headless converter's command line, read the GNU way (getopt_long):
//   gridmorph-convert [OPTION]... INPUT [OUTPUT]
//   gridmorph-convert [OPTION]... -o DIR INPUT...
// Options may stand anywhere before "--"; a long option takes its value as
// "--start-row=3" or "--start-row 3" and may be shortened to any prefix
// that names one option; a repeated option replaces the earlier one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gm::cli {

enum class SourceFormat { Csv, Tsv, Fixed };
// Who converts: the built-in engine, or with --excel Microsoft Excel.
enum class SpreadsheetProgram { BuiltIn, Excel };

// "-" names standard input as an INPUT and standard output as the OUTPUT.
inline constexpr const char* kStandardStream = "-";

struct ConvertOptions {
  std::vector<std::string> inputs;
  std::optional<std::string> output;     // one input only; default: the input with ".xls"
  std::optional<std::string> outputDir;  // -o: every workbook goes there
  SourceFormat format = SourceFormat::Csv;
  std::vector<int16_t> fields;
  int16_t startRow = 0, startCol = 0;
  bool autoFit = true, autoFilter = true, freeze = true;
  bool force = false;
  bool open = false;
  SpreadsheetProgram program = SpreadsheetProgram::BuiltIn;
  bool quiet = false;
  bool help = false, version = false;
};

// What is wrong with a command line, so that the message can be worded in
// the user's language (usage_message.h).
struct UsageError {
  enum class Kind {
    UnknownOption,    // subject: "--bogus" or "-x"
    AmbiguousOption,  // subject: "--start"
    MissingValue,     // subject: the option as written in full
    UnexpectedValue,  // "--force=yes"
    BadFormat,        // subject: the value
    BadFields,        // subject: the value
    BadNumber,        // subject: the option, value: its value
    FieldsWithoutFixed,
    FixedWithoutFields,
    NoInput,
    SeveralInputsNeedOutputDir,
    StandardInputTwice,
    StandardInputNeedsOutput,  // "-" alone or with -o: the workbook has no name
    OpenStandardOutput,        // --open with the workbook on standard output
    SameWorkbookTwice,         // subject: the workbook two INPUTs would make
    WorkbookToTerminal,        // OUTPUT "-" while standard output is a terminal
  };
  Kind kind = Kind::NoInput;
  std::string subject;
  std::string value;
};

struct ParsedCommandLine {
  std::optional<ConvertOptions> options;
  UsageError error;  // when options is empty
};

// `args` are the arguments after the program's name.
ParsedCommandLine parseConvertOptions(const std::vector<std::string>& args);

}  // namespace gm::cli
