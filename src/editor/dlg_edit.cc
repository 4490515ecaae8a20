/*
 * Carries out the dialog's OK, Esc and close events through the view and the field list, showing a
 * gm::Error to the user instead of letting it escape.
 */
#include "editor/dlg_edit.h"

#include "base/error.h"
#include "common/show_err_msg.h"
#include "editor/field_length_list.h"

namespace gm {

void dlgEdit::OKButton_Click() {
  try {
    replaceFieldList(view_.lengthText());
    // Reached whenever replaceFieldList does not throw, so its false result (fewer than two
    // pieces) hides the dialog too.
    view_.hideDialog();
  } catch (const Error& failure) {
    ShowErrMsg(ui_, kErrorTitle, failure);
  }
}

bool dlgEdit::Form_KeyPress(int keyCode) {
  if (keyCode != kKeyEscape) return false;
  view_.hideDialog();
  return true;
}

void dlgEdit::Form_QueryUnload() { view_.hideDialog(); }

}  // namespace gm
