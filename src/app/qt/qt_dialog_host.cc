/*
 * Gives the lifecycle a factory for the Qt dialog; the factory keeps references, so the owner and
 * ui must outlive the host.
 */
#include "app/qt/qt_dialog_host.h"

#include "editor/qt/dlg_edit_dialog.h"

namespace gm::qt {

QtFieldLengthDialogHost::QtFieldLengthDialogHost(QWidget& owner, UiServices& ui)
    : lifecycle_([&owner, &ui] { return std::make_unique<DlgEditDialog>(&owner, ui); }) {}

// The cast holds because the factory above makes no other type.
DlgEditDialog* QtFieldLengthDialogHost::dialog() const { return static_cast<DlgEditDialog*>(lifecycle_.window()); }

}  // namespace gm::qt
