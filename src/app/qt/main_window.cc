#include "app/qt/main_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/qt/file_drop_box.h"
#include "app/qt/program_icon.h"
#include "app/qt/setting_check_box.h"
#include "qt/design_font.h"
#include "qt/twips.h"

namespace gm::qt {
namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// Labels take the size of their caption.
QLabel* addLabel(QWidget* parent, const TwipsScale& scale, const char* name, int left, int top, const char* text) {
  auto* label = new QLabel(qs(text), parent);
  label->setObjectName(name);
  label->move(scale.point(left, top));
  label->adjustSize();
  return label;
}

template <typename Control>
Control* place(Control* control, const TwipsScale& scale, const char* name, const TwipsRect& rect) {
  control->setObjectName(name);
  control->setGeometry(scale.rect(rect));
  return control;
}

// A focused button is pressed by Enter as well as by Space.
QPushButton* addButton(QWidget* parent, const TwipsScale& scale, const char* name, const TwipsRect& rect,
                       const char* text) {
  auto* button = place(new QPushButton(qs(text), parent), scale, name, rect);
  button->setAutoDefault(true);
  return button;
}

// Code points to UTF-16 units, for selections given in characters.
int utf16Offset(const QString& text, int codePoints) {
  int units = 0;
  for (int i = 0; i < codePoints && units < text.size(); ++i)
    units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
  return units;
}

}  // namespace

MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("frmMain");
  setWindowTitle(qs(frmMain::kDesignCaption));
  setWindowIcon(programIcon());
  setFont(designFont());
  const TwipsScale scale = TwipsScale::of(*this);
  setFixedSize(scale.size(7380, 3840));

  addLabel(this, scale, "Label1_0", 120, 180, "入力ファイル名");
  txtFile_[0] = place(new FileDropBox(this), scale, "txtFile_0", {1440, 120, 5055, 315});
  cmdRef_[0] = addButton(this, scale, "cmdRef_0", {6540, 120, 735, 315}, "参照...");
  addLabel(this, scale, "Label1_1", 120, 540, "出力ファイル名");
  txtFile_[1] = place(new FileDropBox(this), scale, "txtFile_1", {1440, 480, 5055, 315});
  cmdRef_[1] = addButton(this, scale, "cmdRef_1", {6540, 480, 735, 315}, "参照...");

  auto* frame3 = place(new QGroupBox(qs("元のデータの形式"), this), scale, "Frame3", {120, 1020, 3315, 1515});
  optType_[0] = place(new QRadioButton(qs("カンマ区切り（CSV）"), frame3), scale, "optType_0", {180, 300, 2775, 315});
  optType_[1] = place(new QRadioButton(qs("タブ区切り"), frame3), scale, "optType_1", {180, 660, 1275, 315});
  optType_[2] = place(new QRadioButton(qs("固定長"), frame3), scale, "optType_2", {180, 1020, 915, 315});
  optType_[0]->setChecked(true);
  cmdEdit_ = addButton(frame3, scale, "cmdEdit", {1260, 1020, 1695, 315}, "フィールド長編集...");
  cmdEdit_->setEnabled(false);

  auto* frame2 = place(new QGroupBox(qs("Excel シートの設定"), this), scale, "Frame2", {3660, 1020, 3075, 2235});
  checks_[0] = place(new SettingCheckBox(qs("列幅を自動調整する"), frame2), scale, "chkAutoFit", {240, 300, 2175, 315});
  checks_[1] =
      place(new SettingCheckBox(qs("オートフィルタを設定する"), frame2), scale, "chkAutoFilter", {240, 660, 2295, 315});
  checks_[2] = place(new SettingCheckBox(qs("１行目を非スクロールにする"), frame2), scale, "chkFreezePanes",
                     {240, 1020, 2595, 315});
  for (SettingCheckBox* box : checks_) box->setCheckState(Qt::Checked);

  cmdExcel_ = addButton(this, scale, "cmdExcel", {3660, 3360, 1455, 375}, "Excel で表示");
  cmdExit_ = addButton(this, scale, "cmdExit", {5280, 3360, 1455, 375}, "終了(&X)");

  addLabel(frame2, scale, "Label2", 240, 1440, "開始行");
  addLabel(frame2, scale, "Label3", 240, 1800, "開始列");
  txtRow_ = place(new QLineEdit(qs("0"), frame2), scale, "txtRow", {960, 1425, 615, 270});
  txtCol_ = place(new QLineEdit(qs("0"), frame2), scale, "txtCol", {960, 1800, 615, 270});

  QWidget* tabOrder[] = {txtFile_[0], cmdRef_[0],  txtFile_[1], cmdRef_[1], optType_[0],
                         optType_[1], optType_[2], cmdEdit_,    checks_[0], checks_[1],
                         checks_[2],  cmdExcel_,   cmdExit_,    txtRow_,    txtCol_};
  for (size_t i = 0; i + 1 < std::size(tabOrder); ++i) setTabOrder(tabOrder[i], tabOrder[i + 1]);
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
      if (!checked) return;
      keepFormatGroupOneTabStop();
      if (presenter_) presenter_->optType_Click(i);
    });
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
  for (QRadioButton* button : optType_) button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

std::string MainWindow::caption() { return windowTitle().toStdString(); }

void MainWindow::setCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

std::string MainWindow::fileText(int index) { return txtFile_.at(index)->text().toStdString(); }

void MainWindow::setFileText(int index, const std::string& text) {
  txtFile_.at(index)->setText(QString::fromStdString(text));
}

void MainWindow::selectFileText(int index, int start, int length) {
  QLineEdit* box = txtFile_.at(index);
  const QString text = box->text();
  int from = utf16Offset(text, start);
  box->setSelection(from, utf16Offset(text.mid(from), length));
}

void MainWindow::focusFileBox(int index) { txtFile_.at(index)->setFocus(); }

bool MainWindow::optTypeSelected(int index) { return optType_.at(index)->isChecked(); }

void MainWindow::selectOptType(int index) { optType_.at(index)->setChecked(true); }

void MainWindow::setEditButtonEnabled(bool enabled) { cmdEdit_->setEnabled(enabled); }

uintptr_t MainWindow::handle() { return static_cast<uintptr_t>(winId()); }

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
  if (presenter_ && !presenter_->ended()) presenter_->QueryUnload();
  event->accept();
}

}  // namespace gm::qt
