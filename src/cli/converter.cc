#include "cli/converter.h"

#include <utility>

#include "app/frm_main.h"
#include "cli/console_services.h"
#include "cli/convert_options.h"
#include "common/globals.h"
#include "common/path_parts.h"
#include "common/paths.h"
#include "common/version.h"
#include "platform/termination.h"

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
  bool open(const std::string&) override { return false; }
};

int convert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, ConverterPlatform platform) {
  ParsedCommandLine parsed = parseConvertOptions(args);
  if (!parsed.options) {
    err << "gridmorph-convert: " << parsed.error << "\n" << usageText();
    return kExitUsage;
  }
  const ConvertOptions& o = *parsed.options;
  if (o.help) {
    out << usageText();
    return kExitSaved;
  }
  if (o.version) {
    out << "gridmorph-convert " << programVersionMajor() << "." << programVersionMinor() << "\n";
    return kExitSaved;
  }

  ConsoleUi ui(err, o.force);
  NoOpener noOpener;
  DesktopOpener& opener = o.open ? platform.opener : noOpener;
  ObjectFactory& objects = platform.backEnds(ui, opener);

  ConsoleView view;
  view.files[0] = absolutePath(platform.currentFolder, o.input);
  view.files[1] = o.output ? absolutePath(platform.currentFolder, *o.output) : ChangeFileExt(ui, view.files[0], ".xls");
  view.format = o.format == SourceFormat::Csv ? 0 : o.format == SourceFormat::Tsv ? 1 : 2;
  view.checks[0] = o.autoFit;
  view.checks[1] = o.autoFilter;
  view.checks[2] = o.freeze;
  view.row = o.startRow;
  view.col = o.startCol;
  gFieldLen = o.fields;
  gFieldCount = static_cast<int16_t>(std::min<size_t>(o.fields.size(), INT16_MAX));

  Unused unused;
  frmMain presenter(view, {ui, platform.fs, unused, objects, unused, unused, unused, unused});
  presenter.cmdExcel_Click();

  if (int signal = TerminationWatch::requested()) {
    err << "gridmorph-convert: 中断しました（シグナル " << signal << "）。作りかけのファイルは削除しました。\n";
    return kExitInterruptedBase + signal;
  }
  switch (presenter.lastOutcome()) {
    case ConversionOutcome::Saved:
      // The back end said it saved: believe the file system, not the word.
      if (!platform.fs.exists(view.files[1])) {
        err << "gridmorph-convert: 保存したブック「" << view.files[1] << "」が見つかりません。\n";
        return kExitFailed;
      }
      out << view.files[1] << "\n";
      return kExitSaved;
    case ConversionOutcome::Declined:
      return kExitUsage;
    default:
      return kExitFailed;
  }
}

}  // namespace

// A report that never reached its reader (standard output on a full disk)
// fails the run, even when the workbook was saved: a script that goes by
// the exit code must not take the missing line for success. So does a lost
// message on standard error. Standard output is buffered, so its errors
// show only when it is flushed. A run that failed already keeps its code.
int runConverter(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 ConverterPlatform platform) {
  int code = convert(args, out, err, std::move(platform));
  out.flush();
  err.flush();
  if (code != kExitSaved) return code;
  if (!out) {
    err << "gridmorph-convert: 標準出力に書き込めません。\n" << std::flush;
    return kExitFailed;
  }
  return err ? kExitSaved : kExitFailed;
}

}  // namespace gm::cli
