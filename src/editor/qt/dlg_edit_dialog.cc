/*
 * Builds the field-length dialog from its design table and hands button, key and close events to
 * the presenter, which calls back through lengthText and hideDialog. showModal waits in exec()
 * until one of those events hides the window. It then returns closed_, which closeEvent alone sets
 * to true, so OK and Esc give false.
 */
#include "editor/qt/dlg_edit_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTextOption>

#include <string_view>

#include "editor/dlg_edit_design.h"
#include "qt/design_font.h"
#include "qt/designed_controls.h"
#include "qt/twips.h"

namespace gm::qt {

using design::ControlDesign;
using design::ControlKind;

DlgEditDialog::DlgEditDialog(QWidget* owner, UiServices& ui)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      presenter_(*this, ui) {
  const design::WindowDesign& design = dlgEditDesign();
  setObjectName(qs(design.name));
  setWindowTitle(qs(design.caption));
  setFont(designFont());
  const TwipsScale scale = TwipsScale::of(*this);
  setFixedSize(scale.size(design.clientWidth, design.clientHeight));

  // In the design's order, which is the tab order.
  QWidget* previous = nullptr;
  for (const ControlDesign& c : design.controls) {
    QWidget* control = makeDesignedControl(this, c, scale);
    // Labels take no focus and stay out of the tab chain; previous moves on only over linked
    // controls, so txtLen leads straight to OKButton.
    if (!control || c.kind == ControlKind::Label) continue;
    if (previous) setTabOrder(previous, control);
    previous = control;
  }
  // The names must match the design table's: findChild gives null for a name it does not find.
  txtLen_ = findChild<QTextEdit*>("txtLen");
  okButton_ = findChild<QPushButton*>("OKButton");
  text1_ = findChild<QTextEdit*>("Text1");
  text2_ = findChild<QTextEdit*>("Text2");
  connect(okButton_, &QPushButton::clicked, this, [this] { presenter_.OKButton_Click(); });
  txtLen_->setFocus();

  // The dialog sees key presses before the focused control.
  installEventFilter(this);
  // Runs after the controls are made because findChildren lists only existing ones; it also
  // reaches nested widgets, such as a text box's viewport.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

std::string DlgEditDialog::lengthText() {
  QString text = txtLen_->toPlainText();
  // replaceFieldList splits only at CR LF: "4\n10" would be one piece and leave the list
  // unchanged, while "4\r\n10" gives two.
  text.replace('\n', "\r\n");
  return text.toStdString();
}

void DlgEditDialog::hideDialog() { QDialog::hide(); }

bool DlgEditDialog::showModal() {
  closed_ = false;
  exec();
  return closed_;
}

bool DlgEditDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      // Claim Esc before any shortcut or the control itself sees it.
      if (event->type() == QEvent::ShortcutOverride) {
        // An accepted override makes Qt deliver Esc as an ordinary KeyPress, which then passes
        // through this filter and reaches the presenter below.
        event->accept();
        return true;
      }
      if (presenter_.Form_KeyPress(kKeyEscape)) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void DlgEditDialog::closeEvent(QCloseEvent* event) {
  presenter_.Form_QueryUnload();
  // Hiding has only told exec()'s event loop to quit; exec() returns after this handler has
  // finished, so showModal still sees the flag.
  closed_ = true;
  event->accept();
}

}  // namespace gm::qt
