// The field-length dialog as the main window's presenter opens it on
// Windows: the Win32 dialog owned by the main window, created hidden at
// start-up, destroyed by a close request and created afresh from its
// design at the next opening.
#pragma once

#include <windows.h>

#include "app/main_window_view.h"
#include "common/ui_services.h"
#include "editor/dlg_edit_lifecycle.h"

namespace gm::win32 {

class Win32DlgEditDialog;

class Win32FieldLengthDialogHost : public FieldLengthDialogHost {
 public:
  // `dpi` 0 takes the monitor's scale.
  Win32FieldLengthDialogHost(HWND owner, UiServices& ui, unsigned dpi = 0);

  void load() override { lifecycle_.load(); }
  void showModal() override { lifecycle_.showModal(); }

  // The dialog while it exists, else null.
  Win32DlgEditDialog* dialog() const;

 private:
  DlgEditLifecycle lifecycle_;
};

}  // namespace gm::win32
