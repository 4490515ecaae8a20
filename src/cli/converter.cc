#include "cli/converter.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "app/frm_main.h"
#include "cli/console_services.h"
#include "cli/console_texts.h"
#include "cli/convert_options.h"
#include "cli/private_workspace.h"
#include "cli/progress_line.h"
#include "common/error.h"
#include "common/globals.h"
#include "common/path_parts.h"
#include "common/paths.h"
#include "common/version.h"
#include "platform/termination.h"
#include "platform/utf8_path.h"

namespace gm::cli {
namespace {

// What the conversion command needs of the window but the converter never
// uses: no settings file, no dialogs, no end of a window's life.
struct Unused : ProcessInfo, settings::ProfileFile, FileDialog, FieldLengthDialogHost, ProgramControl {
  std::string programFolder() override { return "."; }
  std::string commandLine() override { return {}; }
  int32_t getInt(const std::string&, const std::string&, int32_t d, const std::string&) override { return d; }
  void writeString(const std::string&, const std::string&, const std::string&, const std::string&) override {}
  std::optional<std::string> show(const FileDialogRequest&) override { return std::nullopt; }
  void load() override {}
  void showModal() override {}
  void endProgram() override {}
};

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

std::string inFolder(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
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
        err_ << "gridmorph-convert: " << usageErrorText({UsageError::Kind::SameWorkbookTwice, *output, {}}, language_)
             << "\n"
             << tryHelpText(language_) << "\n";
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
    if (arg != kStandardStream) job.input = normalised(fs, here, absolutePath(here, arg));
    if (options_.output) {
      if (*options_.output != kStandardStream) job.output = normalised(fs, here, absolutePath(here, *options_.output));
    } else if (options_.outputDir) {
      std::string name = ChangeFileExt(ui, fileNameOf(job.input), ".xls");
      job.output = name.empty() ? name : inFolder(normalised(fs, here, absolutePath(here, *options_.outputDir)), name);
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
          ui_.say(failureText(failure.number(), failure.description(), language_));
        }
      }
      // A request stops the conversion up to the point of no return: the
      // rename that puts the workbook in place, or, on standard output, the
      // last of its bytes handed on. One that came later changes nothing
      // on disk, and the run says what is there.
      if (int signal = TerminationWatch::requested(); signal && !workbookInPlace_) {
        workspace.removeAll();
        ui_.say(interruptedText(signal, language_));
        code = kExitInterruptedBase + signal;
      } else if (signal && !last) {
        ui_.say(interruptedAfterSavingText(signal, language_));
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
      copyInto(platform_.readStandardInput, platform_.fileOps, input);
    }
    if (!job.output) {
      output = workspace.file(std::string(kStandardStream) + ".xls");
      shownPaths.emplace_back(output, kStandardStream);
    }
    ui_.beginConversion(job.shownInput, job.shownOutput(), shownPaths);

    ConsoleView view;
    view.files[0] = input;
    view.files[1] = output;
    view.format = options_.format == SourceFormat::Csv ? 0 : options_.format == SourceFormat::Tsv ? 1 : 2;
    view.checks[0] = options_.autoFit;
    view.checks[1] = options_.autoFilter;
    view.checks[2] = options_.freeze;
    view.row = std::to_string(options_.startRow);
    view.col = std::to_string(options_.startCol);
    Unused unused;
    frmMain presenter(view, {ui_, fs, unused, objects_, unused, unused, unused, unused});
    presenter.cmdExcel_Click();

    switch (presenter.lastOutcome()) {
      case ConversionOutcome::Saved: break;
      case ConversionOutcome::Declined: return kExitUsage;
      default: return kExitFailed;
    }
    // The back end said it saved: believe the file system, not the word.
    if (!fs.exists(output)) {
      ui_.say(savedWorkbookMissingText(job.shownOutput(), language_));
      return kExitFailed;
    }
    if (!job.output) {
      // Once the workbook is open for reading its file goes, so that a
      // reader that stops early (a broken pipe) leaves nothing behind.
      if (!writeOut(output, out_, [&] { workspace.removeAll(); })) {
        ui_.say(standardOutputFailedText(language_));
        return kExitFailed;
      }
      workbookInPlace_ = true;
    } else {
      workbookInPlace_ = true;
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
  ObjectFactory& objects_;
  // The conversion under way has saved its workbook (or written all of it
  // to standard output): a termination request no longer undoes it.
  bool workbookInPlace_ = false;
};

int convertAll(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               ConverterPlatform& platform) {
  const Language language = platform.language;
  ParsedCommandLine parsed = parseConvertOptions(args);
  if (!parsed.options) {
    err << "gridmorph-convert: " << usageErrorText(parsed.error, language) << "\n" << tryHelpText(language) << "\n";
    return kExitUsage;
  }
  const ConvertOptions& o = *parsed.options;
  if (o.help) {
    out << helpText(language);
    return kExitSaved;
  }
  if (o.version) {
    out << "gridmorph-convert " << programVersionMajor() << "." << programVersionMinor() << "\n";
    return kExitSaved;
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
    err << "gridmorph-convert: " << standardOutputFailedText(platform.language) << "\n" << std::flush;
    return kExitFailed;
  }
  return err ? code : kExitFailed;
}

}  // namespace gm::cli
