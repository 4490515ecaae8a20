// The main window's presenter: start-up (Initialize, Load), shutdown
// (QueryUnload), the conversion command (Click of cmdExcel), the browse
// buttons and file drops, the format choice and the field-length button.
// Everything here is Qt-free; the view and the services are injected.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/conversion.h"
#include "app/main_window_view.h"
#include "automation/object.h"
#include "common/file_dialog.h"
#include "common/ui_services.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "settings/profile.h"

namespace gm {

struct MainWindowServices {
  UiServices& ui;
  FileSystem& fs;
  ProcessInfo& process;
  ObjectFactory& objects;
  settings::ProfileFile& profile;
  FileDialog& fileDialog;
  FieldLengthDialogHost& fieldLengthDialog;
  ProgramControl& program;
};

// What was dropped on a file box: the dropped list's entries in order, each
// a full local path, or nothing for an entry that is not a local file. An
// empty list means no file names were dropped (a dragged text, say).
struct DroppedFiles {
  std::vector<std::optional<std::string>> names;
};

class frmMain {
 public:
  static constexpr const char* kDesignCaption = "テキスト ⇒ Excel 整形";

  frmMain(MainWindowView& view, MainWindowServices services);

  void Initialize();
  void Load();
  void QueryUnload();

  void cmdExit_Click();
  void cmdExcel_Click();
  void cmdRef_Click(int index);
  void txtFile_OLEDragDrop(int index, const DroppedFiles& dropped);
  void optType_Click(int index);
  void cmdEdit_Click();

  bool CheckInput();
  void SetOutputName();
  void LoadSettings();
  void SaveSettings();

  // True once the program has been ended (one-shot run or shutdown).
  bool ended() const { return ended_; }
  ConversionOutcome lastOutcome() const { return outcome_; }

 private:
  void convert();
  void endProgram();

  MainWindowView& view_;
  MainWindowServices services_;
  bool ended_ = false;
  ConversionOutcome outcome_ = ConversionOutcome::NotRun;
};

}  // namespace gm
