// dlgEdit, the field-length dialog, without its widgets: the OK button, the
// Esc key and the close request. The Qt dialog (editor/qt/) and the Win32
// dialog (editor/win32/) implement DlgEditView and forward their events
// here.
#pragma once

#include <string>

#include "common/ui_services.h"

namespace gm {

// The dialog's window as dlgEdit sees it.
class DlgEditView {
 public:
  virtual ~DlgEditView() = default;
  // The text of txtLen, lines separated by CR LF.
  virtual std::string lengthText() = 0;
  // Hides the dialog; a modal showing then returns.
  virtual void hideDialog() = 0;
};

inline constexpr int kKeyEscape = 27;

class dlgEdit {
 public:
  static constexpr const char* kCaption = "固定フィールド長";
  static constexpr const char* kErrorTitle = "固定フィールド長設定エラー";

  dlgEdit(DlgEditView& view, UiServices& ui) : view_(view), ui_(ui) {}

  // Replaces the field list from txtLen and hides the dialog; on a failure
  // shows the error report and stays open with the text as it was.
  void OKButton_Click();

  // The dialog sees every key press before the focused control. Gives true
  // when the key was used here (Esc hides the dialog); any other key goes
  // on to the control.
  bool Form_KeyPress(int keyCode);

  // Any request to close the window: the dialog hides and the close goes
  // ahead, so the window is then destroyed with its text.
  void Form_QueryUnload();

 private:
  DlgEditView& view_;
  UiServices& ui_;
};

}  // namespace gm
