/*
 * Builds a fixed-size window from a design table and carries traffic both ways between its
 * controls and a presenter. The constructor creates the controls by name, picks out the ones it
 * needs as typed pointers, then connects their signals. User actions go from a signal through a
 * lambda to the presenter, while the presenter reads and changes the controls through the
 * overridden view methods. Until attach() has set the presenter, events are dropped, so the window
 * can be built first.
 */
#include "app/qt/main_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <map>
#include <string_view>
#include <vector>

#include "app/main_window_design.h"
#include "app/qt/file_drop_box.h"
#include "app/qt/program_icon.h"
#include "qt/design_font.h"
#include "qt/designed_controls.h"
#include "qt/setting_check_box.h"
#include "qt/twips.h"

namespace gm::qt {
namespace {

using design::ControlDesign;
using design::ControlKind;

// Code points to UTF-16 units, for selections given in characters.
int utf16Offset(const QString& text, int codePoints) {
  // A surrogate pair is one code point but two units: for an "a", a pair and a "b", two code
  // points give 1 + 2 = 3. A count past the end stops at the text's size.
  int units = 0;
  for (int i = 0; i < codePoints && units < text.size(); ++i)
    units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
  return units;
}

}  // namespace

MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  const design::WindowDesign& design = mainWindowDesign();
  setObjectName(qs(design.name));
  setWindowTitle(qs(design.caption));
  setWindowIcon(programIcon());
  setFont(designFont());
  const TwipsScale scale = TwipsScale::of(*this);
  setFixedSize(scale.size(design.clientWidth, design.clientHeight));

  // In the design's order, which is the tab order; frames come before the
  // controls they hold.
  std::map<std::string_view, QWidget*> made;
  // Labels and frames are left out, since they take no keyboard input.
  std::vector<QWidget*> tabOrder;
  for (const ControlDesign& c : design.controls) {
    // at() throws std::out_of_range when the parent has not been made yet, so a frame listed after
    // its controls stops construction here.
    QWidget* control = makeDesignedControl(c.parent.empty() ? this : made.at(c.parent), c, scale,
                                           {.fileBox = [](QWidget* parent) { return new FileDropBox(parent); }});
    made[c.name] = control;
    if (c.kind != ControlKind::Label && c.kind != ControlKind::Frame) tabOrder.push_back(control);
  }
  for (int i = 0; i < 2; ++i) {
    // The casts are unchecked: the design must give each name the kind of control expected here. A
    // missing name throws from at().
    txtFile_[i] = static_cast<FileDropBox*>(made.at(i == 0 ? "txtFile_0" : "txtFile_1"));
    cmdRef_[i] = static_cast<QPushButton*>(made.at(i == 0 ? "cmdRef_0" : "cmdRef_1"));
  }
  for (int i = 0; i < 3; ++i)
    optType_[i] = static_cast<QRadioButton*>(made.at(std::array{"optType_0", "optType_1", "optType_2"}[i]));
  cmdEdit_ = static_cast<QPushButton*>(made.at("cmdEdit"));
  checks_[0] = static_cast<SettingCheckBox*>(made.at("chkAutoFit"));
  checks_[1] = static_cast<SettingCheckBox*>(made.at("chkAutoFilter"));
  checks_[2] = static_cast<SettingCheckBox*>(made.at("chkFreezePanes"));
  cmdExcel_ = static_cast<QPushButton*>(made.at("cmdExcel"));
  cmdExit_ = static_cast<QPushButton*>(made.at("cmdExit"));
  txtRow_ = static_cast<QLineEdit*>(made.at("txtRow"));
  txtCol_ = static_cast<QLineEdit*>(made.at("txtCol"));

  // Links neighbours pairwise. Writing i + 1 on the left keeps an empty list from wrapping the
  // unsigned size.
  for (size_t i = 0; i + 1 < tabOrder.size(); ++i) setTabOrder(tabOrder[i], tabOrder[i + 1]);
  txtFile_[0]->setFocus();

  for (int i = 0; i < 2; ++i) {
    txtFile_[i]->onDrop = [this, i](const DroppedFiles& dropped) {
      if (presenter_) presenter_->txtFile_OLEDragDrop(i, dropped);
    };
    connect(cmdRef_[i], &QPushButton::clicked, this, [this, i] {
      if (presenter_) presenter_->cmdRef_Click(i);
    });
  }
  // A selection change by click or by the arrow keys: the newly selected
  // button reports it.
  for (int i = 0; i < 3; ++i)
    connect(optType_[i], &QRadioButton::toggled, this, [this, i](bool checked) {
      // One change emits toggled twice, for the button turned off and for the one turned on;
      // without this test the old index would be reported too.
      if (!checked) return;
      keepFormatGroupOneTabStop();
      if (presenter_) presenter_->optType_Click(i);
    });
  // A selection made while the controls were built came before the connections above, so the focus
  // policies are set once directly.
  keepFormatGroupOneTabStop();
  connect(cmdEdit_, &QPushButton::clicked, this, [this] {
    if (presenter_) presenter_->cmdEdit_Click();
  });
  connect(cmdExcel_, &QPushButton::clicked, this, [this] {
    if (presenter_) presenter_->cmdExcel_Click();
  });
  connect(cmdExit_, &QPushButton::clicked, this, [this] {
    if (presenter_) presenter_->cmdExit_Click();
  });
}

// The three format buttons are one tab stop, the selected one; the arrow
// keys move the selection among them.
void MainWindow::keepFormatGroupOneTabStop() {
  // StrongFocus accepts Tab and clicks, ClickFocus only clicks. With no button checked, Tab passes
  // over the whole group.
  for (QRadioButton* button : optType_) button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

std::string MainWindow::caption() { return windowTitle().toStdString(); }

void MainWindow::setCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

std::string MainWindow::fileText(int index) { return txtFile_.at(index)->text().toStdString(); }

void MainWindow::setFileText(int index, const std::string& text) {
  txtFile_.at(index)->setText(QString::fromStdString(text));
}

// Start and length count code points, while QLineEdit counts UTF-16 units. The length is measured
// from the converted start, so pairs before the selection don't affect it.
void MainWindow::selectFileText(int index, int start, int length) {
  QLineEdit* box = txtFile_.at(index);
  const QString text = box->text();
  int from = utf16Offset(text, start);
  box->setSelection(from, utf16Offset(text.mid(from), length));
}

void MainWindow::focusFileBox(int index) { txtFile_.at(index)->setFocus(); }

bool MainWindow::optTypeSelected(int index) { return optType_.at(index)->isChecked(); }

// When this changes the selection, toggled fires inside the call and optType_Click runs before it
// returns; selecting the current button again reports nothing.
void MainWindow::selectOptType(int index) { optType_.at(index)->setChecked(true); }

void MainWindow::setEditButtonEnabled(bool enabled) { cmdEdit_->setEnabled(enabled); }

// winId() creates the native window if there is none yet.
uintptr_t MainWindow::handle() { return static_cast<uintptr_t>(winId()); }

// The qualified name is needed: a plain close() would call this override again without end.
void MainWindow::close() { QWidget::close(); }

int16_t MainWindow::checkState(settings::CheckSetting box) {
  switch (checks_[static_cast<int>(box)]->checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
  }
  return 0;
}

bool MainWindow::setCheckState(settings::CheckSetting box, int16_t state) {
  static constexpr Qt::CheckState kStates[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
  // Guards the array index: -1 or 3 gives false and leaves the box as it was. The table's order
  // mirrors the numbers checkState() returns.
  if (state < 0 || state > 2) return false;
  checks_[static_cast<int>(box)]->setCheckState(kStates[state]);
  return true;
}

QLineEdit* MainWindow::textBox(settings::TextSetting box) const {
  return box == settings::TextSetting::Row ? txtRow_ : txtCol_;
}

std::string MainWindow::text(settings::TextSetting box) { return textBox(box)->text().toStdString(); }

void MainWindow::setText(settings::TextSetting box, const std::string& text) {
  textBox(box)->setText(QString::fromStdString(text));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A presenter that has already ended is not asked again; the event is accepted either way.
  if (presenter_ && !presenter_->ended()) presenter_->QueryUnload();
  event->accept();
}

}  // namespace gm::qt
