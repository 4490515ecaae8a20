#include "cli/converter.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "app/conversion.h"
#include "base/error.h"
#include "cli/console_services.h"
#include "cli/convert_options.h"
#include "cli/private_workspace.h"
#include "cli/progress_line.h"
#include "cli/usage_message.h"
#include "common/ascii_case.h"
#include "common/globals.h"
#include "common/paths.h"
#include "common/show_err_msg.h"
#include "export/output_format.h"
#include "platform/path_parts.h"
#include "platform/termination.h"
#include "platform/utf8_path.h"
#include "platform/version.h"

namespace gm::cli {
namespace {

class NoOpener : public DesktopOpener {
 public:
  OpenOutcome open(const std::string&) override { return OpenOutcome::skipped(); }
};

int severity(int code) {
  switch (code) {
    case kExitSaved: return 0;
    case kExitSavedDataLeftOut: return 1;
    case kExitUsage: return 2;
    case kExitFailed: return 3;
    default: return 4;  // interrupted
  }
}

bool succeeded(int code) { return code == kExitSaved || code == kExitSavedDataLeftOut; }

// The usage error's line, and the line after it that points to --help.
void writeUsageError(std::ostream& err, const UsageError& error, Language language) {
  err << "gridmorph-convert: " << render(usageErrorMessage(error), language) << "\n"
      << render(MessageId::kTryHelp, language) << "\n";
}

// `path` (taken from `folder` when relative) with "." and ".." steps and
// doubled slashes taken out, when that names the same file; otherwise, as
// through a link to another folder, as it is.
// (Through char8_t: the text is UTF-8 on every system. On Windows, where
// "\" and "/" both separate and the normal form has "\" throughout, a
// path that differs from it in its separators alone stays as it is.)
std::string normalised(FileSystem& fs, const std::string& folder, const std::string& path) {
  const std::filesystem::path normalPath = utf8Path(path).lexically_normal();
  std::string normal = utf8Of(normalPath);
  if (normal.size() > 1 && normalPath.has_relative_path() && normalPath.filename().empty()) normal.pop_back();
  if (normal == path || utf8Path(normal).generic_u8string() == utf8Path(path).generic_u8string()) return path;
  return fs.sameFile(absolutePath(folder, path), absolutePath(folder, normal)) ? normal : path;
}

// What the import tells the converter: progress for the line, and whether
// data was left out for the exit code.
class ConversionWatch : public ImportWatch {
 public:
  explicit ConversionWatch(ProgressLine& progress) : progress_(progress) {}
  // A conversion of the file shown as `name` begins.
  void begin(std::string name) {
    name_ = std::move(name);
    dataLeftOut_ = false;
  }
  bool dataLeftOut() const { return dataLeftOut_; }

  void started(uint64_t totalBytes) override { progress_.begin(name_, totalBytes); }
  void reading(uint64_t bytesRead, int32_t rows) override { progress_.update(bytesRead, rows); }
  void finished(bool dataLeftOut) override {
    progress_.clear();
    dataLeftOut_ = dataLeftOut;
  }

 private:
  ProgressLine& progress_;
  std::string name_;
  bool dataLeftOut_ = false;
};

// Whether `workbook` ends in one of the workbooks' own extensions, .xls or
// .xlsx (in any letter case), which spreadsheet programs go by.
bool hasWorkbookExtension(const std::string& workbook) {
  const std::string_view xls(kXlsExtension);
  return outputFormatOf(workbook) == OutputFormat::kXlsx ||
         (workbook.size() >= xls.size() &&
          sameIgnoringAsciiCase(std::string_view(workbook).substr(workbook.size() - xls.size()), xls));
}

// The back end as the conversion uses it, noting whether it could not
// create the spreadsheet program (429): with --excel that is Excel missing,
// which the report alone does not say.
class CreationWatch : public ObjectFactory {
 public:
  explicit CreationWatch(ObjectFactory& objects) : objects_(objects) {}
  bool refused() const { return refused_; }
  void forget() { refused_ = false; }

  using ObjectFactory::createObject;
  ObjectRef createObject(const std::string& progId, const NamedArgs& hints) override {
    try {
      return objects_.createObject(progId, hints);
    } catch (const Error& e) {
      refused_ = refused_ || e.number() == err::kCannotCreateObject;
      throw;
    }
  }

 private:
  ObjectFactory& objects_;
  bool refused_ = false;
};

// Discards the messages of a first look at the names.
class UnheardUi : public UiServices {
 public:
  MsgAnswer messageBox(const MessageBoxRequest&) override { return MsgAnswer::Ok; }
  void setMousePointer(int) override {}
};

// One INPUT's conversion as the command line asks for it.
struct Job {
  std::string shownInput;             // FILE in its messages
  std::string input;                  // empty: standard input
  std::optional<std::string> output;  // none: standard output; empty: no name could be made
  std::string shownOutput() const { return output ? *output : kStandardStream; }
};

class Converter {
 public:
  Converter(const ConvertOptions& options, std::ostream& out, std::ostream& err, ConverterPlatform& platform)
      : options_(options),
        out_(out),
        err_(err),
        platform_(platform),
        language_(platform.language),
        progress_(err, platform.errorsToTerminal && !options.quiet, language_),
        ui_(err, language_, options.force, options.quiet, progress_),
        watch_(progress_),
        objects_(platform.backEnds(ui_, options.open ? platform.opener : noOpener_, watch_, options.program)) {}

  int run() {
    // Two INPUTs of the same name in different folders would make one
    // workbook in -o DIR, the second replacing the first.
    UnheardUi unheard;
    std::vector<std::string> outputs;
    for (const std::string& input : options_.inputs) {
      std::optional<std::string> output = plan(input, unheard).output;
      if (!output || output->empty()) continue;
      if (std::find(outputs.begin(), outputs.end(), *output) != outputs.end()) {
        writeUsageError(err_, {UsageError::Kind::SameWorkbookTwice, *output, {}}, language_);
        return kExitUsage;
      }
      outputs.push_back(*output);
    }

    gFieldLen = options_.fields;
    gFieldCount = static_cast<int16_t>(std::min<size_t>(options_.fields.size(), INT16_MAX));
    int worst = kExitSaved;
    for (size_t i = 0; i < options_.inputs.size(); ++i) {
      const bool last = i + 1 == options_.inputs.size();
      int code = convert(options_.inputs[i], last);
      if (severity(code) > severity(worst)) worst = code;
      // A request that came once the workbook was in place left it saved;
      // the run ends here all the same.
      if (code >= kExitInterruptedBase || TerminationWatch::requested()) break;
    }
    return worst;
  }

 private:
  // INPUT `arg` as its messages name it.
  std::string shownName(const std::string& arg) {
    return arg == kStandardStream ? arg : normalised(platform_.fs, platform_.currentFolder, arg);
  }

  // The names of INPUT `arg`'s conversion; `ui` hears why a workbook's name
  // could not be made.
  Job plan(const std::string& arg, UiServices& ui) {
    FileSystem& fs = platform_.fs;
    const std::string& here = platform_.currentFolder;
    Job job;
    job.shownInput = shownName(arg);
    // The paths the conversion works with, prints and hands to the
    // spreadsheet program are in the system's own form throughout.
    if (arg != kStandardStream) job.input = nativePath(normalised(fs, here, absolutePath(here, arg)));
    if (options_.output) {
      if (*options_.output != kStandardStream)
        job.output = nativePath(normalised(fs, here, absolutePath(here, *options_.output)));
    } else if (options_.outputDir) {
      std::string name = ChangeFileExt(ui, fileNameOf(job.input), ".xls");
      job.output = name.empty()
                       ? name
                       : joinPath(nativePath(normalised(fs, here, absolutePath(here, *options_.outputDir))), name);
    } else {
      job.output = ChangeFileExt(ui, job.input, ".xls");
    }
    return job;
  }

  // Converts INPUT `arg`; `last` when no INPUT follows it.
  int convert(const std::string& arg, bool last) {
    ui_.beginConversion(shownName(arg), {});
    Job job = plan(arg, ui_);
    ui_.beginConversion(job.shownInput, job.shownOutput());
    // The file's name alone keeps the line short, so that it never wraps
    // on the terminal and redraws in place.
    watch_.begin(fileNameOf(job.shownInput));
    workbookInPlace_ = false;
    int code = kExitFailed;
    {
      PrivateWorkspace workspace(platform_.fs);
      try {
        if (!job.output || !job.output->empty()) code = convertIn(job, workspace);
      } catch (...) {
        // What the conversion command did not report itself: reading
        // standard input, writing standard output, the workspace.
        if (!TerminationWatch::requested()) {
          Error failure = currentFailure();
          ui_.say(errorLine(failure));
        }
      }
      // A request stops the conversion up to the point of no return: the
      // rename that puts the workbook in place, or, on standard output, the
      // last of its bytes handed on. One that came later changes nothing
      // on disk, and the run says what is there.
      if (int signal = TerminationWatch::requested(); signal && !workbookInPlace_) {
        workspace.removeAll();
        ui_.say(Message(MessageId::kInterrupted, {signal}));
        code = kExitInterruptedBase + signal;
      } else if (signal && !last) {
        ui_.say(Message(MessageId::kInterruptedAfterSaving, {signal}));
        code = kExitInterruptedBase + signal;
      }
    }
    ui_.endConversion(!succeeded(code));
    return code;
  }

  int convertIn(const Job& job, PrivateWorkspace& workspace) {
    FileSystem& fs = platform_.fs;
    std::string input = job.input, output = job.output.value_or("");
    std::vector<std::pair<std::string, std::string>> shownPaths;
    // The conversion command works on files: standard input is copied to
    // one, and the workbook for standard output is saved to one first.
    // Their paths read as "-" in the messages.
    if (input.empty()) {
      input = workspace.file(kStandardStream);
      shownPaths.emplace_back(input, kStandardStream);
      copyInto(platform_.readStandardInput, fs, input);
    }
    if (!job.output) {
      output = workspace.file(std::string(kStandardStream) + ".xls");
      shownPaths.emplace_back(output, kStandardStream);
    }
    ui_.beginConversion(job.shownInput, job.shownOutput(), shownPaths);
    // The conversion command would call it a file not found.
    if (!fs.exists(input) && fs.isFolder(input)) {
      ui_.say(MessageId::kInputIsFolder);
      return kExitFailed;
    }

    ConversionRequest request{
        .input = input,
        .output = output,
        .delimFlags = {options_.format == SourceFormat::Csv, options_.format == SourceFormat::Tsv},
        .dataType = static_cast<int16_t>(options_.format == SourceFormat::Fixed ? 2 : 1),
        .autoFit = options_.autoFit,
        .autoFilter = options_.autoFilter,
        .freezePanes = options_.freeze,
        .startRow = std::to_string(options_.startRow),
        .startCol = std::to_string(options_.startCol),
    };
    objects_.forget();
    ConversionOutcome outcome = ConversionOutcome::Failed;
    try {
      outcome = runConversion(request, {ui_, fs, objects_});
    } catch (...) {
      // Reported as the window reports a failure of its command (running
      // out of memory included); what the run made is gone already.
      ShowErrMsg(ui_, "Excel で表示", currentFailure());
    }

    switch (outcome) {
      case ConversionOutcome::Saved: break;
      case ConversionOutcome::Declined: return kExitUsage;
      default:
        if (options_.program == SpreadsheetProgram::Excel && objects_.refused()) ui_.say(MessageId::kExcelNeeded);
        return kExitFailed;
    }
    // The back end said it saved: believe the file system, not the word.
    if (!fs.exists(output)) {
      ui_.say(Message(MessageId::kSavedWorkbookMissing, {job.shownOutput()}));
      return kExitFailed;
    }
    if (!job.output) {
      // Once the workbook is open for reading its file goes, so that a
      // reader that stops early (a broken pipe) leaves nothing behind.
      if (!writeOut(fs, output, out_, [&] { workspace.removeAll(); })) {
        ui_.say(MessageId::kStandardOutputFailed);
        return kExitFailed;
      }
      workbookInPlace_ = true;
    } else {
      workbookInPlace_ = true;
      // A name the desktop would not take for a workbook's (a.ods, out.txt)
      // still holds an .xls: the user hears which format it has.
      if (!hasWorkbookExtension(output)) ui_.say(Message(MessageId::kUnusualExtension, {job.shownOutput()}));
      if (!options_.quiet) out_ << output << "\n";
    }
    return watch_.dataLeftOut() ? kExitSavedDataLeftOut : kExitSaved;
  }

  const ConvertOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  ConverterPlatform& platform_;
  Language language_;
  ProgressLine progress_;
  ConsoleUi ui_;
  ConversionWatch watch_;
  NoOpener noOpener_;
  CreationWatch objects_;
  // The conversion under way has saved its workbook (or written all of it
  // to standard output): a termination request no longer undoes it.
  bool workbookInPlace_ = false;
};

int convertAll(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               ConverterPlatform& platform) {
  const Language language = platform.language;
  ParsedCommandLine parsed = parseConvertOptions(args);
  if (!parsed.options) {
    writeUsageError(err, parsed.error, language);
    return kExitUsage;
  }
  const ConvertOptions& o = *parsed.options;
  if (o.help) {
    out << render(MessageId::kConverterHelp, language);
    return kExitSaved;
  }
  if (o.version) {
    out << render(Message(MessageId::kConverterVersion, {programVersionMajor(), programVersionMinor()}), language);
    return kExitSaved;
  }
  // Binary data on a terminal is garbage on the screen, and may set the
  // terminal's modes: as gzip does, the converter refuses it.
  if (o.output == kStandardStream && platform.outputToTerminal) {
    writeUsageError(err, {UsageError::Kind::WorkbookToTerminal, {}, {}}, language);
    return kExitUsage;
  }
  return Converter(o, out, err, platform).run();
}

}  // namespace

// A report that never reached its reader (standard output on a full disk)
// fails the run, even when the workbook was saved: a script that goes by
// the exit code must not take the missing line for success. So does a lost
// message on standard error. Standard output is buffered, so its errors
// show only when it is flushed. A run that failed already keeps its code.
int runConverter(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 ConverterPlatform platform) {
  int code = convertAll(args, out, err, platform);
  out.flush();
  err.flush();
  if (!succeeded(code)) return code;
  if (!out) {
    err << "gridmorph-convert: " << render(MessageId::kStandardOutputFailed, platform.language) << "\n" << std::flush;
    return kExitFailed;
  }
  return err ? code : kExitFailed;
}

}  // namespace gm::cli
