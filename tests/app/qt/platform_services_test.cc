// The Qt platform services: message boxes as the requests describe them,
// the busy pointer, and the file dialog built from a ShowOpenDialog
// request. Boxes and dialogs that must run are ended from a timer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/qt/qt_file_dialog.h"
#include "app/qt/qt_ui_services.h"
#include "common/file_dialog.h"
#include "editor/qt/offscreen_app.h"
#include "support/temp_dir.h"

namespace gm::qt {
namespace {

class PlatformServicesTest : public ::testing::Test {
 protected:
  test::OffscreenApp app;
};

TEST_F(PlatformServicesTest, MessageBoxShowsTheRequest) {
  MessageBoxRequest question{"ファイル名：/d/a.xls\r\n\r\n続けますか。\r\n", "同じ名前のファイルがあります",
                             MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes};
  auto box = makeMessageBox(question, nullptr);
  EXPECT_EQ(box->windowTitle(), "同じ名前のファイルがあります");
  EXPECT_EQ(box->text(), "ファイル名：/d/a.xls\n\n続けますか。\n");
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->icon(), QMessageBox::Question);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));

  auto warning = makeMessageBox({"ファイルが見つかりません。", "入力ファイル指定エラー"}, nullptr);
  EXPECT_EQ(warning->icon(), QMessageBox::Warning);
  EXPECT_EQ(warning->standardButtons(), QMessageBox::Ok);
}

TEST_F(PlatformServicesTest, MessageBoxGivesThePressedButton) {
  QtUiServices ui;
  for (auto [button, expected] :
       {std::pair{QMessageBox::No, MsgAnswer::No}, std::pair{QMessageBox::Yes, MsgAnswer::Yes}}) {
    QTimer::singleShot(0, [button = button] {  // a copy: Clang 14 cannot capture a structured binding
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box) box->button(button)->click();
    });
    EXPECT_EQ(ui.messageBox({"?", "t", MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes}), expected);
  }
}

TEST_F(PlatformServicesTest, HourglassIsTheApplicationWideWaitCursor) {
  QtUiServices ui;
  ui.setMousePointer(kPointerHourglass);
  ui.setMousePointer(kPointerHourglass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  ui.setMousePointer(kPointerNormal);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one normal pointer undoes any number of hourglasses";
}

TEST_F(PlatformServicesTest, FileDialogShowsTheRequest) {
  OpenFileDialog output(nullptr,
                        buildOpenDialogRequest(0, 1, std::string("Excelファイル(*.xls)") + '\0' + "*.xls", ".xls"));
  EXPECT_EQ(output.windowTitle(), "ファイルを開く");
  EXPECT_EQ(output.nameFilters(), (QStringList{"Excelファイル(*.xls) (*.xls)", "すべてのファイル(*.*) (*)"}));
  EXPECT_EQ(output.selectedNameFilter(), "Excelファイル(*.xls)");
  EXPECT_EQ(output.fileMode(), QFileDialog::AnyFile);
  EXPECT_EQ(output.acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(output.defaultSuffix(), "xls");
  EXPECT_TRUE(output.testOption(QFileDialog::HideNameFilterDetails)) << "the user sees the descriptions only";

  OpenFileDialog input(nullptr, buildOpenDialogRequest(0, 0, "", ""));
  EXPECT_EQ(input.nameFilters(), QStringList{"すべてのファイル(*.*) (*)"});
  EXPECT_EQ(input.fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(input.defaultSuffix(), "");

  EXPECT_EQ(nameFilterOf("テキスト", "*.csv;*.txt"), "テキスト (*.csv *.txt)");
}

// Picks `path` in the file dialog that is about to run, once it runs.
void chooseInNextDialog(QString path) {
  QTimer::singleShot(0, [path] {
    if (auto* dialog = qobject_cast<OpenFileDialog*>(QApplication::activeModalWidget())) {
      dialog->selectFile(path);
      dialog->accept();
    }
  });
}

TEST_F(PlatformServicesTest, FileDialogGivesTheChosenFullPath) {
  test::TempDir dir;
  std::string existing = dir.write("in.csv", "x");
  QtFileDialog dialogs;
  chooseInNextDialog(QString::fromStdString(existing));
  EXPECT_EQ(dialogs.show(buildOpenDialogRequest(0, 0, "", "")), existing);

  chooseInNextDialog(QString::fromStdString(dir / "new"));
  EXPECT_EQ(dialogs.show(buildOpenDialogRequest(0, 1, std::string("Excelファイル(*.xls)") + '\0' + "*.xls", ".xls")),
            dir / "new.xls")
      << "a new name in an existing folder, with the default extension";
}

TEST_F(PlatformServicesTest, FileDialogRefusesANameInAMissingFolder) {
  test::TempDir dir;
  OpenFileDialog dialog(nullptr, buildOpenDialogRequest(0, 1, "", ""));
  dialog.selectFile(QString::fromStdString(dir / "no-such-folder/new.xls"));
  QString warned;
  QTimer::singleShot(0, [&warned] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      warned = box->text();
      box->accept();
    }
  });
  dialog.accept();
  EXPECT_TRUE(warned.startsWith("フォルダーが見つかりません。")) << warned.toStdString();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace gm::qt
