#include "app/frm_main.h"

#include <algorithm>

#include "app/working_copy.h"
#include "common/ascii_case.h"
#include "common/error.h"
#include "common/globals.h"
#include "common/number_text.h"
#include "common/path_parts.h"
#include "common/paths.h"
#include "common/show_err_msg.h"
#include "common/shown_names.h"
#include "common/version.h"
#include "export/output_format.h"
#include "export/text_to_excel.h"
#include "platform/run_record.h"
#include "settings/sheet_settings.h"

namespace gm {
namespace {

const char* const kConvertTitle = "Excel で表示";

std::string withoutDoubleQuotes(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
  return text;
}

// A tab-separated file by its extension (".tsv", ".tab", any letter case),
// as a file manager offers it for text/tab-separated-values.
bool isTabSeparatedExt(const std::string& ext) {
  return sameIgnoringAsciiCase(ext, ".tsv") || sameIgnoringAsciiCase(ext, ".tab");
}

// What one run of the conversion command has made on disk and on screen,
// so that a failure anywhere cleans up: the working copy (with its entry in
// the run's record, and the private folder that holds it, if any) and the
// busy pointer.
class ConversionScope {
 public:
  ConversionScope(FileSystem& fs, UiServices& ui) : fs_(fs), ui_(ui) {}
  ~ConversionScope() {
    removeWorkingCopy();
    if (busy_) ui_.setMousePointer(kPointerNormal);
  }

  void setBusy() {
    ui_.setMousePointer(kPointerHourglass);
    busy_ = true;
  }
  void setNormal() {
    ui_.setMousePointer(kPointerNormal);
    busy_ = false;
  }

  // Copies the input to `workingCopy` and notes the finished copy in the
  // run's record, so that a later run may remove it should this one be
  // stopped before it can. A copy stopped half-way is not noted: it stays,
  // a harmless part of the input, rather than be removed on a guess.
  void copyInput(const std::string& input, const std::string& workingCopy) {
    fs_.copyToNewFile(input, workingCopy);
    workingCopy_ = workingCopy;
    RunRecord::ofThisRun().noteMade(workingCopy, MadeKind::kCopy);
  }

  // Copies the input into a private folder of its own in the temporary
  // folder, under the name `name`; gives the copy's path.
  std::string copyInputPrivately(const std::string& input, const std::string& name) {
    std::string folder = fs_.createPrivateFolder();
    try {
      copyInput(input, joinPath(folder, name));
    } catch (...) {
      fs_.removeEmptyFolder(folder);
      throw;
    }
    privateFolder_ = folder;
    return workingCopy_;
  }

  bool copiedPrivately() const { return !privateFolder_.empty(); }

  // The command has deleted the copy itself (or left it where it is when it
  // could not): what is left is the bookkeeping.
  void forgetWorkingCopy() { clear(); }

 private:
  // After a failure: removes the copy it made, whatever the existence rule
  // says of its name; a failure leaves it where it is, without a word.
  void removeWorkingCopy() {
    if (workingCopy_.empty()) return;
    try {
      fs_.removeFile(workingCopy_);
    } catch (const Error&) {
    }
    clear();
  }

  void clear() {
    if (workingCopy_.empty()) return;
    RunRecord::ofThisRun().forget(workingCopy_);
    if (!privateFolder_.empty()) fs_.removeEmptyFolder(privateFolder_);
    workingCopy_.clear();
    privateFolder_.clear();
  }

  FileSystem& fs_;
  UiServices& ui_;
  std::string workingCopy_;
  std::string privateFolder_;
  bool busy_ = false;
};

// Copies the input to `workingCopy` (candidate `number` of its names),
// taking the next free name or a private folder when that one cannot be had.
void copyToWorkingCopy(FileSystem& fs, ConversionScope& scope, const std::string& input, const std::string& ext,
                       const std::string& output, int number, std::string& workingCopy) {
  for (;;) {
    try {
      scope.copyInput(input, workingCopy);
      return;
    } catch (const Error& failure) {
      // Another run took the free name first (the exclusive create tells):
      // the next free one.
      if (failure.number() == err::kFileAlreadyExists) {
        std::optional<std::string> next = findWorkingCopyName(fs, input, ext, output, number + 1, &number);
        if (!next) throw;
        workingCopy = *next;
        continue;
      }
      // The input's folder cannot take the copy (read-only: a CD, a share,
      // another user's folder; or full): a private folder in the temporary
      // folder does, under the same name, so the sheet is named alike.
      if ((failure.number() == err::kPermissionDenied || failure.number() == err::kDiskFull) &&
          !scope.copiedPrivately()) {
        workingCopy = scope.copyInputPrivately(input, fileNameOf(workingCopy));
        return;
      }
      throw;
    }
  }
}

// Removes what stopped runs of this user left, as far as it is still as
// they made it (platform/run_record.h), and says so once. This run's input
// and output stay, whatever a record names.
void removeLeftoversOfStoppedRuns(UiServices& ui, const std::string& input, const std::string& output) {
  std::vector<std::string> removed = RunRecord::ofThisRun().removeLeftoversOfStoppedRuns({input, output});
  if (removed.empty()) return;
  std::string text = "前回中断された変換が残したファイルを削除しました。";
  for (const std::string& path : removed) text += "\r\n" + path;
  ui.messageBox({text, kConvertTitle, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok});
}

}  // namespace

frmMain::frmMain(MainWindowView& view, MainWindowServices services) : view_(view), services_(services) {}

void frmMain::Initialize() {
  try {
    gIniPath = services_.profile.settingsFileFor(services_.process.programFolder());
  } catch (...) {
  }
  gFieldCount = 0;
  try {
    services_.fieldLengthDialog.load();
  } catch (...) {
  }
}

void frmMain::Load() {
  try {
    view_.setCaption(view_.caption() + "     Ver" + std::to_string(programVersionMajor()) + "." +
                     std::to_string(programVersionMinor()));
    LoadSettings();

    std::string name = withoutDoubleQuotes(services_.process.commandLine());
    if (name.empty()) return;
    // A name without the system's folder separator ("\" on Windows: only
    // the backslash counts there) is one in the program's folder.
    if (name.find(kFolderSeparator) == std::string::npos) name = joinPath(services_.process.programFolder(), name);
    if (!services_.fs.exists(name)) return;

    view_.setFileText(0, name);
    SetOutputName();
    // A file handed over by the desktop comes with no format choice: a
    // tab-separated one is known by its extension, anything else keeps the
    // window's default.
    if (isTabSeparatedExt(GetFileExt(services_.fs, name))) view_.selectOptType(1);
    convert();
    endProgram();
  } catch (...) {
    ShowErrMsg(services_.ui, "フォームロードエラー", currentFailure());
  }
}

void frmMain::QueryUnload() {
  SaveSettings();
  endProgram();
}

void frmMain::cmdExit_Click() { view_.close(); }

void frmMain::cmdExcel_Click() {
  try {
    convert();
  } catch (...) {
    // Running out of memory included: reported, and what the command made
    // is gone (its scope unwound on the way here).
    outcome_ = ConversionOutcome::Failed;
    ShowErrMsg(services_.ui, kConvertTitle, currentFailure());
  }
}

void frmMain::convert() {
  outcome_ = ConversionOutcome::Failed;  // until the command gets further
  if (!CheckInput()) {
    outcome_ = ConversionOutcome::InputMissing;
    return;
  }

  FileSystem& fs = services_.fs;
  UiServices& ui = services_.ui;
  // In the system's own form from here on ("\" throughout on Windows,
  // whatever was typed): the working copy, the messages and the spreadsheet
  // program get the same spelling.
  const std::string input = nativePath(view_.fileText(0));
  const std::string ext = GetFileExt(fs, input);
  const std::string output = nativePath(view_.fileText(1));

  if (input == output || fs.sameFile(input, output)) {  // any spelling of the same file
    outcome_ = ConversionOutcome::Refused;
    showWarning(
        ui, kConvertTitle,
        "出力ファイル名が入力ファイルと同じです。\r\n入力ファイルを上書きしないよう、別の出力ファイル名を指定してください。");
    return;
  }
  removeLeftoversOfStoppedRuns(ui, input, output);
  int workingCopyNumber = 0;
  std::optional<std::string> workingCopy = findWorkingCopyName(fs, input, ext, output, 0, &workingCopyNumber);
  if (!workingCopy) {
    outcome_ = ConversionOutcome::Refused;
    showWarning(ui, kConvertTitle,
                "入力ファイルのフォルダーに作業用ファイルの空き名がありません。\r\n" +
                    workingCopyCandidate(input, ext, 0) + " から (" + std::to_string(kLastWorkingCopySuffix) +
                    ").txt まですべて使われています。");
    return;
  }

  ConversionScope scope(fs, ui);
  if (fs.exists(output)) {
    MsgAnswer answer = ui.messageBox(
        {"ファイル名：" + output + "\r\n\r\n既存ファイルを削除し処理を続ける場合は[はい]をクリックしてください。\r\n",
         "変換して作るのと同じ名前のファイルがあります", MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes});
    if (answer != MsgAnswer::Yes) {
      outcome_ = ConversionOutcome::Declined;
      return;
    }
    // Yes: the old workbook stays where it is until the save replaces it
    // with the complete new one in one step, so that a failure, a crash or
    // a kill at any point leaves it whole.
  }

  copyToWorkingCopy(fs, scope, input, ext, output, workingCopyNumber, *workingCopy);
  DelimFlags delimFlags{view_.optTypeSelected(0), view_.optTypeSelected(1)};
  scope.setBusy();
  int16_t dataType = view_.optTypeSelected(2) ? 2 : 1;
  int16_t autoFit = view_.checkState(settings::CheckSetting::AutoFit);
  int16_t autoFilter = view_.checkState(settings::CheckSetting::AutoFilter);
  int16_t freezePanes = view_.checkState(settings::CheckSetting::FreezePanes);
  int16_t startRow = textToInt16(view_.text(settings::TextSetting::Row));
  int16_t startCol = textToInt16(view_.text(settings::TextSetting::Col));

  // Every message of the export names the user's file, not the copy.
  ShownAs shownAsInput(*workingCopy, input);
  int16_t result = TextToExcel({ui, services_.objects}, *workingCopy, output, autoFit, autoFilter, freezePanes,
                               startRow, startCol, delimFlags, dataType);
  outcome_ = result == kExportSaved        ? ConversionOutcome::Saved
             : result == kExportSaveFailed ? ConversionOutcome::SaveFailed
                                           : ConversionOutcome::ExportFailed;
  // Whatever the export did, the working copy goes; when it cannot, it
  // stays where it is, without a word.
  DeleteIfExists(*workingCopy);
  scope.forgetWorkingCopy();
  scope.setNormal();
}

bool frmMain::CheckInput() {
  try {
    std::string text = view_.fileText(0);
    if (!text.empty() && services_.fs.exists(text)) return true;
    showWarning(services_.ui, "入力ファイル指定エラー", "ファイルが見つかりません。");
    view_.selectFileText(0, 0, static_cast<int>(utf8Length(text)));
    view_.focusFileBox(0);
    return false;
  } catch (...) {
    ShowErrMsg(services_.ui, "指定データ項目のチェック", currentFailure());
    return false;
  }
}

void frmMain::DeleteIfExists(const std::string& path) {
  try {
    if (services_.fs.exists(path)) services_.fs.removeFile(path);
  } catch (...) {
  }
}

// The output keeps the format the user chose for it: once its name ends in
// ".xlsx" (picked in the chooser or typed), a new input gives a new name
// with ".xlsx"; otherwise, as ever, with ".xls". The choice is the name
// itself, so the settings file keeps nothing of it.
void frmMain::SetOutputName() {
  const char* ext = outputFormatOf(view_.fileText(1)) == OutputFormat::kXlsx ? kXlsxExtension : kXlsExtension;
  view_.setFileText(1, ChangeFileExt(services_.ui, view_.fileText(0), ext));
}

void frmMain::cmdRef_Click(int index) {
  // The output chooser offers the .xls workbook first (selected at the
  // start, with its default extension) and the .xlsx one second.
  std::string chosen = index == 0 ? ShowOpenDialog(services_.fileDialog, view_.handle(), 0, "", "")
                                  : ShowOpenDialog(services_.fileDialog, view_.handle(), 1,
                                                   std::string("Excelファイル(*.xls)") + '\0' + "*.xls" + '\0' +
                                                       "Excel ブック(*.xlsx)" + '\0' + "*.xlsx",
                                                   ".xls");
  if (chosen.empty()) return;
  view_.setFileText(index, chosen);
  if (index == 0) SetOutputName();
}

void frmMain::txtFile_OLEDragDrop(int index, const DroppedFiles& dropped) {
  if (dropped.names.empty()) return;
  try {
    if (dropped.names.front()) view_.setFileText(index, *dropped.names.front());
  } catch (...) {
  }
  if (index == 0) {
    try {
      SetOutputName();
    } catch (...) {
    }
  }
}

void frmMain::optType_Click(int /*index*/) { view_.setEditButtonEnabled(view_.optTypeSelected(2)); }

void frmMain::cmdEdit_Click() {
  try {
    services_.fieldLengthDialog.showModal();
  } catch (...) {
  }
}

void frmMain::LoadSettings() { settings::LoadSettings(services_.profile, gIniPath, view_); }

void frmMain::SaveSettings() { settings::SaveSettings(services_.profile, gIniPath, view_); }

void frmMain::endProgram() {
  ended_ = true;
  services_.program.endProgram();
}

}  // namespace gm
