/*
 * Builds the field-length dialog from its design and passes its events to the presenter, which
 * calls back through lengthText and hideDialog. The constructor makes the controls in design
 * order, looks up the ones it needs by object name and then installs the event filter. showModal
 * blocks in exec until the dialog is hidden; closeEvent alone sets closed_ to true, so the result
 * tells a close request from OK or Esc.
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
#include "qt/twips.h"

namespace gm::qt {
namespace {

using design::ControlDesign;
using design::ControlKind;

QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

QTextEdit* makeTextBox(QWidget* parent, const ControlDesign& c) {
  auto* box = new QTextEdit(parent);
  box->setAcceptRichText(false);
  // Tab moves on to the next control instead of typing a tab character into the lengths.
  box->setTabChangesFocus(true);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(c.verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  box->setFocusPolicy(Qt::StrongFocus);
  QTextOption option = box->document()->defaultTextOption();
  option.setAlignment(c.alignment == design::Alignment::Right ? Qt::AlignRight : Qt::AlignLeft);
  box->document()->setDefaultTextOption(option);
  if (c.font) {
    QFont font;
    font.setFamilies(familiesOf(*c.font));
    font.setPointSizeF(c.font->points);
    font.setStyleHint(c.font->fixedPitch ? QFont::TypeWriter : QFont::SansSerif);
    font.setWeight(QFont::Normal);
    box->setFont(font);
  }
  // The box holds LF line ends.
  box->setPlainText(qs(c.caption).replace("\r\n", "\n"));
  if (c.readOnly) {
    box->setReadOnly(true);
    // A read-only box still takes the focus and a keyboard selection.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  }
  return box;
}

// One control of the design, named, placed and in its designed state.
QWidget* makeControl(QWidget* parent, const ControlDesign& c, const TwipsScale& scale) {
  QWidget* control = nullptr;
  switch (c.kind) {
    case ControlKind::Label: {
      auto* label = new QLabel(qs(c.caption), parent);
      label->move(scale.point(c.rect.left, c.rect.top));
      label->adjustSize();  // sized to its text
      control = label;
      break;
    }
    case ControlKind::TextBox: control = makeTextBox(parent, c); break;
    case ControlKind::Button: {
      auto* button = new QPushButton(qs(c.caption), parent);
      button->setDefault(c.defaultButton);
      control = button;
      break;
    }
    case ControlKind::Frame:
    case ControlKind::OptionButton:
    case ControlKind::CheckBox: return nullptr;  // the dialog has none
  }
  control->setObjectName(qs(c.name));
  if (c.kind != ControlKind::Label) control->setGeometry(scale.rect(c.rect));
  // A child hidden explicitly stays hidden when its parent is shown, which keeps Command1 out of
  // sight.
  if (!c.visible) control->setVisible(false);
  return control;
}

}  // namespace

DlgEditDialog::DlgEditDialog(QWidget* owner, UiServices& ui)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      presenter_(*this, ui) {
  const design::WindowDesign& design = dlgEditDesign();
  setObjectName(qs(design.name));
  setWindowTitle(qs(design.caption));
  // Set before the controls exist: the labels inherit this font, and adjustSize measures their
  // text with it.
  setFont(designFont());
  const TwipsScale scale = TwipsScale::of(*this);
  setFixedSize(scale.size(design.clientWidth, design.clientHeight));

  // In the design's order, which is the tab order.
  QWidget* previous = nullptr;
  for (const ControlDesign& c : design.controls) {
    QWidget* control = makeControl(this, c, scale);
    // Labels are left out, so the chain runs txtLen, OKButton, Command1, Text1, Text2.
    if (!control || c.kind == ControlKind::Label) continue;
    if (previous) setTabOrder(previous, control);
    previous = control;
  }
  txtLen_ = findChild<QTextEdit*>("txtLen");
  okButton_ = findChild<QPushButton*>("OKButton");
  text1_ = findChild<QTextEdit*>("Text1");
  text2_ = findChild<QTextEdit*>("Text2");
  connect(okButton_, &QPushButton::clicked, this, [this] { presenter_.OKButton_Click(); });
  txtLen_->setFocus();

  // The dialog sees key presses before the focused control.
  installEventFilter(this);
  // Must follow the creation of the controls. The search is recursive, so it also reaches nested
  // widgets such as a text box's viewport.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

std::string DlgEditDialog::lengthText() {
  QString text = txtLen_->toPlainText();
  text.replace('\n', "\r\n");
  return text.toStdString();
}

void DlgEditDialog::hideDialog() { QDialog::hide(); }

// On a close request the dialog is hidden inside closeEvent, but exec returns only after that
// handler has ended, so closed_ is already true when it is read here.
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
        // Accepting the override makes Qt deliver Esc as an ordinary KeyPress next, which then
        // reaches the presenter call below.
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
  closed_ = true;
  event->accept();
}

}  // namespace gm::qt
