// frmMain as a Qt window: every control of the main window with its text,
// place, size and tab order. It implements the presenter's view and
// forwards each event to the presenter; the presenter decides.
#pragma once

#include <QWidget>
#include <array>

#include "app/frm_main.h"
#include "app/main_window_view.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gm::qt {

class FileDropBox;
class SettingCheckBox;

class MainWindow : public QWidget, public MainWindowView {
  Q_OBJECT

 public:
  MainWindow();

  // The presenter that receives the window's events; set once, before the
  // window is shown.
  void attach(frmMain& presenter) { presenter_ = &presenter; }

  // MainWindowView
  std::string caption() override;
  void setCaption(const std::string& caption) override;
  std::string fileText(int index) override;
  void setFileText(int index, const std::string& text) override;
  void selectFileText(int index, int start, int length) override;
  void focusFileBox(int index) override;
  bool optTypeSelected(int index) override;
  void selectOptType(int index) override;
  void setEditButtonEnabled(bool enabled) override;
  uintptr_t handle() override;
  void close() override;
  int16_t checkState(settings::CheckSetting box) override;
  bool setCheckState(settings::CheckSetting box, int16_t state) override;
  std::string text(settings::TextSetting box) override;
  void setText(settings::TextSetting box, const std::string& text) override;

  // The controls, for tests and screenshots.
  FileDropBox* txtFile(int index) const { return txtFile_[index]; }
  QPushButton* cmdRef(int index) const { return cmdRef_[index]; }
  QRadioButton* optType(int index) const { return optType_[index]; }
  QPushButton* cmdEdit() const { return cmdEdit_; }
  SettingCheckBox* checkBox(settings::CheckSetting box) const { return checks_[static_cast<int>(box)]; }
  QLineEdit* textBox(settings::TextSetting box) const;
  QPushButton* cmdExcel() const { return cmdExcel_; }
  QPushButton* cmdExit() const { return cmdExit_; }

 protected:
  // Every close request (close box, cmdExit, session end, a signal) runs
  // QueryUnload once.
  void closeEvent(QCloseEvent* event) override;

 private:
  void keepFormatGroupOneTabStop();

  frmMain* presenter_ = nullptr;
  std::array<FileDropBox*, 2> txtFile_{};
  std::array<QPushButton*, 2> cmdRef_{};
  std::array<QRadioButton*, 3> optType_{};
  QPushButton* cmdEdit_ = nullptr;
  std::array<SettingCheckBox*, 3> checks_{};
  QLineEdit* txtRow_ = nullptr;
  QLineEdit* txtCol_ = nullptr;
  QPushButton* cmdExcel_ = nullptr;
  QPushButton* cmdExit_ = nullptr;
};

}  // namespace gm::qt
