// The field-length dialog as the main window's presenter opens it: the Qt
// dialog over the main window, created hidden at start-up, destroyed by a
// close request and created afresh at the next opening.
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/main_window_view.h"
#include "common/ui_services.h"
#include "editor/dlg_edit_lifecycle.h"

namespace gm::qt {

class DlgEditDialog;

class QtFieldLengthDialogHost : public FieldLengthDialogHost {
 public:
  QtFieldLengthDialogHost(QWidget& owner, UiServices& ui);

  void load() override { lifecycle_.load(); }
  void showModal() override { lifecycle_.showModal(); }

  // The dialog while it exists, else null.
  DlgEditDialog* dialog() const;

 private:
  DlgEditLifecycle lifecycle_;
};

}  // namespace gm::qt
