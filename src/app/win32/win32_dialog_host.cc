/*
 * Gives the lifecycle a factory for the Win32 dialog; owner and dpi are copied, while ui is held
 * by reference and must outlive the host.
 */
#include "app/win32/win32_dialog_host.h"

#include "editor/win32/win32_dlg_edit_dialog.h"

namespace gm::win32 {

Win32FieldLengthDialogHost::Win32FieldLengthDialogHost(HWND owner, UiServices& ui, unsigned dpi)
    : lifecycle_([owner, &ui, dpi] { return std::make_unique<Win32DlgEditDialog>(owner, ui, dpi); }) {}

// The cast holds because the factory above makes no other type.
Win32DlgEditDialog* Win32FieldLengthDialogHost::dialog() const {
  return static_cast<Win32DlgEditDialog*>(lifecycle_.window());
}

}  // namespace gm::win32
