// The Qt form of dlgEdit, the field-length dialog: its controls, texts and
// fonts. Its events go to the Qt-free dlgEdit; this class only translates.
#pragma once

#include <QDialog>
#include <string>

#include "common/ui_services.h"
#include "editor/dlg_edit.h"
#include "editor/dlg_edit_lifecycle.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace gm::qt {

class DlgEditDialog : public QDialog, public DlgEditView, public DlgEditWindow {
  Q_OBJECT

 public:
  // Created hidden; `owner` is the main window, over which it is centred.
  DlgEditDialog(QWidget* owner, UiServices& ui);

  // DlgEditView. The text box holds LF line ends; the OK step sees CR LF.
  std::string lengthText() override;
  void hideDialog() override;

  // DlgEditWindow: QDialog::exec(); true when a close request ended it.
  bool showModal() override;

  QTextEdit* txtLen() const { return txtLen_; }
  QPushButton* okButton() const { return okButton_; }
  QTextEdit* text1() const { return text1_; }
  QTextEdit* text2() const { return text2_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  dlgEdit presenter_;
  QTextEdit* txtLen_;
  QPushButton* okButton_;
  QTextEdit* text1_;
  QTextEdit* text2_;
  bool closed_ = false;
};

}  // namespace gm::qt
