#include "app/frm_main.h"

#include <algorithm>

#include "base/error.h"
#include "common/ascii_case.h"
#include "common/globals.h"
#include "common/paths.h"
#include "common/show_err_msg.h"
#include "export/output_format.h"
#include "platform/path_parts.h"
#include "platform/version.h"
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
    if (name.find(folderSeparator()) == std::string::npos) name = joinPath(services_.process.programFolder(), name);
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
  // The window's choices, as the command reads them.
  ConversionRequest request{
      .input = view_.fileText(0),
      .output = view_.fileText(1),
      .delimFlags = {view_.optTypeSelected(0), view_.optTypeSelected(1)},
      .dataType = static_cast<int16_t>(view_.optTypeSelected(2) ? 2 : 1),
      .autoFit = view_.checkState(settings::CheckSetting::AutoFit),
      .autoFilter = view_.checkState(settings::CheckSetting::AutoFilter),
      .freezePanes = view_.checkState(settings::CheckSetting::FreezePanes),
      .startRow = view_.text(settings::TextSetting::Row),
      .startCol = view_.text(settings::TextSetting::Col),
  };
  outcome_ = runConversion(request, {services_.ui, services_.fs, services_.objects});
}

bool frmMain::CheckInput() {
  try {
    std::string text = view_.fileText(0);
    if (!text.empty() && services_.fs.exists(text)) return true;
    showWarning(services_.ui, "入力ファイル指定エラー", MessageId::kFileNotFound);
    view_.selectFileText(0, 0, static_cast<int>(utf8Length(text)));
    view_.focusFileBox(0);
    return false;
  } catch (...) {
    ShowErrMsg(services_.ui, "指定データ項目のチェック", currentFailure());
    return false;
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
