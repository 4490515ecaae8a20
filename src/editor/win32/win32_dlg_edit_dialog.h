// The Win32 form of dlgEdit, the field-length dialog, made from its design
// (editor/dlg_edit_design.h): owned by the main window, so that it stays
// above it and has no button in the task bar; shown modally, centred over
// the owner at its first opening. Its events go to the toolkit-free
// dlgEdit: OK, Esc (seen before the focused control, whichever it is) and
// the close request (the close box, the window menu, Alt+F4).
#pragma once

#include <windows.h>

#include <string>

#include "common/ui_services.h"
#include "editor/dlg_edit.h"
#include "editor/dlg_edit_lifecycle.h"
#include "win32/designed_window.h"

namespace gm::win32 {

class Win32DlgEditDialog : public DesignedWindow, public DlgEditView, public DlgEditWindow {
 public:
  // Created hidden. `dpi` 0 takes the monitor's scale.
  Win32DlgEditDialog(HWND owner, UiServices& ui, unsigned dpi = 0);

  // DlgEditView: the text of txtLen as the edit control holds it, CR LF.
  std::string lengthText() override;
  void hideDialog() override;

  // DlgEditWindow: disables the owner and runs the message loop until the
  // dialog is hidden or closed; true when a close request ended it.
  bool showModal() override;

  bool preTranslate(const MSG& msg) override;

  bool shown() const { return shown_; }

 protected:
  void onCommand(std::string_view control, int notification) override;
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void centreOverOwner();

  dlgEdit presenter_;
  HWND owner_;
  bool shown_ = false;
  bool closed_ = false;
  bool placed_ = false;
};

}  // namespace gm::win32
