/*
 * Turns one control record of a window design into a Qt widget under `parent`. makeDesignedControl
 * chooses the class by kind, leaving text boxes to two helpers, and each branch sets only what is
 * special to its kind. Object name, geometry, enabled state and visibility follow in one common
 * tail. Captions and names pass through qs, and twips become pixels through the given scale.
 */
#include "qt/designed_controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTextOption>

#include "qt/design_font.h"
#include "qt/setting_check_box.h"

namespace gm::qt {
namespace {

using design::ControlDesign;
using design::ControlKind;

QTextEdit* makeMultiLineBox(QWidget* parent, const ControlDesign& c) {
  auto* box = new QTextEdit(parent);
  box->setAcceptRichText(false);
  box->setTabChangesFocus(true);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(c.verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  box->setFocusPolicy(Qt::StrongFocus);
  QTextOption option = box->document()->defaultTextOption();
  option.setAlignment(c.alignment == design::Alignment::Right ? Qt::AlignRight : Qt::AlignLeft);
  // The alignment goes into the document's default, so it also holds for text set later, not just
  // for the current paragraph.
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

QWidget* makeSingleLineBox(QWidget* parent, const ControlDesign& c, const DesignedWidgets& widgets) {
  // Calling an empty std::function throws, so fileBox is tested before it is used.
  QLineEdit* box = c.acceptsFiles && widgets.fileBox ? widgets.fileBox(parent) : new QLineEdit(parent);
  box->setText(qs(c.caption));
  return box;
}

}  // namespace

QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

QWidget* makeDesignedControl(QWidget* parent, const ControlDesign& c, const TwipsScale& scale,
                             const DesignedWidgets& widgets) {
  QWidget* control = nullptr;
  // A kind without a case would leave `control` null for the calls below.
  switch (c.kind) {
    case ControlKind::Label: {
      auto* label = new QLabel(qs(c.caption), parent);
      label->move(scale.point(c.rect.left, c.rect.top));
      label->adjustSize();  // labels take the size of their caption
      control = label;
      break;
    }
    case ControlKind::TextBox:
      control = c.multiLine ? makeMultiLineBox(parent, c) : makeSingleLineBox(parent, c, widgets);
      break;
    case ControlKind::Button: {
      auto* button = new QPushButton(qs(c.caption), parent);
      // A focused button is pressed by Enter as well as by Space; the
      // default one by Enter anywhere in its dialog.
      button->setAutoDefault(true);
      button->setDefault(c.defaultButton);
      control = button;
      break;
    }
    case ControlKind::Frame: control = new QGroupBox(qs(c.caption), parent); break;
    case ControlKind::OptionButton: {
      auto* button = new QRadioButton(qs(c.caption), parent);
      // Radio buttons under the same parent exclude each other, so `parent` decides which ones
      // form a group.
      button->setChecked(c.checked);
      control = button;
      break;
    }
    case ControlKind::CheckBox: {
      QCheckBox* box = c.threeState ? new SettingCheckBox(qs(c.caption), parent) : new QCheckBox(qs(c.caption), parent);
      box->setCheckState(c.checked ? Qt::Checked : Qt::Unchecked);
      control = box;
      break;
    }
  }
  control->setObjectName(qs(c.name));
  // A label's designed width and height would undo its adjustSize. For the others, at 96 dots per
  // inch, left 150 and width 1500 twips cover pixels 10 to 109.
  if (c.kind != ControlKind::Label) control->setGeometry(scale.rect(c.rect));
  control->setEnabled(c.enabled);
  // A child hidden outright stays hidden when its parent is shown; the others appear with it.
  if (!c.visible) control->setVisible(false);
  return control;
}

}  // namespace gm::qt
