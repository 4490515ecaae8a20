// The Qt main window on the offscreen platform: controls and their places,
// tab order, the access key, close requests, drops, the format choice, the
// check boxes and the field-length dialog opened from cmdEdit.
#include "app/qt/main_window.h"

#include <csignal>

#include <QAbstractButton>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include "app/qt/close_requests.h"
#include "app/qt/file_drop_box.h"
#include "app/qt/qt_ui_services.h"
#include "editor/qt/dlg_edit_dialog.h"
#include "qt/setting_check_box.h"
#include "window_fixture.h"

namespace gm::test {
namespace {

using settings::CheckSetting;
using settings::TextSetting;

TEST_F(MainWindowTest, ControlsHaveTheirCaptionsPlacesAndStates) {
  ASSERT_DOUBLE_EQ(window.screen()->logicalDotsPerInchX(), 96.0) << "geometry below is at 96 dpi";
  EXPECT_EQ(window.windowTitle(), "テキスト ⇒ Excel 整形     Ver1.1");
  EXPECT_EQ(window.minimumSize(), QSize(492, 256));
  EXPECT_EQ(window.maximumSize(), QSize(492, 256));
  EXPECT_FALSE(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window.windowIcon().isNull());

  auto* label = window.findChild<QLabel*>("Label1_0");
  EXPECT_EQ(label->text(), "入力ファイル名");
  EXPECT_EQ(label->pos(), QPoint(8, 12));
  EXPECT_EQ(label->size(), label->sizeHint()) << "sized to its text";
  EXPECT_EQ(window.txtFile(0)->geometry(), QRect(96, 8, 337, 21));
  EXPECT_EQ(window.txtFile(0)->text(), "");
  EXPECT_EQ(window.cmdRef(1)->geometry(), QRect(436, 32, 49, 21));
  EXPECT_EQ(window.cmdRef(1)->text(), "参照...");

  auto* frame3 = window.findChild<QGroupBox*>("Frame3");
  EXPECT_EQ(frame3->title(), "元のデータの形式");
  EXPECT_EQ(frame3->geometry(), QRect(8, 68, 221, 101));
  EXPECT_EQ(window.optType(0)->text(), "カンマ区切り（CSV）");
  EXPECT_TRUE(window.optType(0)->isChecked());
  EXPECT_EQ(window.optType(2)->parentWidget(), frame3);
  EXPECT_EQ(window.optType(2)->geometry(), QRect(12, 68, 61, 21));
  EXPECT_EQ(window.cmdEdit()->text(), "フィールド長編集...");
  EXPECT_EQ(window.cmdEdit()->geometry(), QRect(84, 68, 113, 21));
  EXPECT_FALSE(window.cmdEdit()->isEnabled());

  EXPECT_EQ(window.findChild<QGroupBox*>("Frame2")->title(), "Excel シートの設定");
  EXPECT_EQ(window.checkBox(CheckSetting::FreezePanes)->text(), "１行目を非スクロールにする");
  EXPECT_EQ(window.checkBox(CheckSetting::FreezePanes)->geometry(), QRect(16, 68, 173, 21));
  EXPECT_EQ(window.checkBox(CheckSetting::AutoFilter)->checkState(), Qt::Checked);
  EXPECT_EQ(window.textBox(TextSetting::Row)->geometry(), QRect(64, 95, 41, 18));
  EXPECT_EQ(window.textBox(TextSetting::Col)->text(), "0");
  EXPECT_EQ(window.cmdExcel()->text(), "Excel で表示");
  EXPECT_EQ(window.cmdExit()->text(), "終了(&X)");
  EXPECT_EQ(window.cmdExit()->geometry(), QRect(352, 224, 97, 25));

  showActive();
  EXPECT_EQ(QApplication::focusWidget(), window.txtFile(0));
  EXPECT_EQ(QWidget::find(static_cast<WId>(window.handle())), &window) << "dialogs find their owner";
}

// With the design font every caption fits its control and every control its
// parent; the desktop's larger default font would clip several.
TEST_F(MainWindowTest, CaptionsFitTheirControls) {
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLabel*>(control)) continue;
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_LE(captionWidth(*control), control->width());
    EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()));
  }
}

std::vector<QWidget*> tabStops(QWidget* from, int count) {
  std::vector<QWidget*> visited;
  from->setFocus();
  for (int i = 0; i < count; ++i) {
    visited.push_back(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  return visited;
}

TEST_F(MainWindowTest, TabVisitsTheSelectedFormatThenTheSettings) {
  showActive();
  std::vector<QWidget*> expected = {window.txtFile(0),
                                    window.cmdRef(0),
                                    window.txtFile(1),
                                    window.cmdRef(1),
                                    window.optType(0),
                                    window.checkBox(CheckSetting::AutoFit),
                                    window.checkBox(CheckSetting::AutoFilter),
                                    window.checkBox(CheckSetting::FreezePanes),
                                    window.cmdExcel(),
                                    window.cmdExit(),
                                    window.textBox(TextSetting::Row),
                                    window.textBox(TextSetting::Col),
                                    window.txtFile(0)};
  EXPECT_EQ(tabStops(window.txtFile(0), 13), expected);

  window.optType(2)->click();
  expected[4] = window.optType(2);
  expected.insert(expected.begin() + 5, window.cmdEdit());
  EXPECT_EQ(tabStops(window.txtFile(0), 14), expected) << "one stop for the group; cmdEdit while enabled";
}

TEST_F(MainWindowTest, ArrowKeysAndClicksOnTheFormatSetTheEditButton) {
  showActive();
  window.optType(0)->setFocus();
  QTest::keyClick(window.optType(0), Qt::Key_Down);
  EXPECT_TRUE(window.optType(1)->isChecked());
  EXPECT_FALSE(window.cmdEdit()->isEnabled());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_TRUE(window.optType(2)->isChecked());
  EXPECT_TRUE(window.cmdEdit()->isEnabled());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_TRUE(window.optType(1)->isChecked());
  EXPECT_FALSE(window.cmdEdit()->isEnabled());
  QTest::mouseClick(window.optType(2), Qt::LeftButton);
  EXPECT_TRUE(window.cmdEdit()->isEnabled());
  QTest::mouseClick(window.optType(0), Qt::LeftButton);
  EXPECT_FALSE(window.cmdEdit()->isEnabled());

  // The presenter's selection behaves as a click: one button, the edit state.
  window.selectOptType(2);
  EXPECT_TRUE(window.cmdEdit()->isEnabled());
  window.selectOptType(1);
  EXPECT_TRUE(window.optTypeSelected(1));
  EXPECT_FALSE(window.optType(0)->isChecked() || window.optType(2)->isChecked());
  EXPECT_FALSE(window.cmdEdit()->isEnabled());
  EXPECT_EQ(window.optType(1)->focusPolicy(), Qt::StrongFocus) << "the group's tab stop follows";
}

TEST_F(MainWindowTest, CheckBoxesShowGreyButClicksOnlyTick) {
  qt::SettingCheckBox* box = window.checkBox(CheckSetting::AutoFit);
  ASSERT_TRUE(window.setCheckState(CheckSetting::AutoFit, 2));
  EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(window.checkState(CheckSetting::AutoFit), 2);
  std::vector<int16_t> afterClicks;
  for (int i = 0; i < 3; ++i) {
    QTest::mouseClick(box, Qt::LeftButton);
    afterClicks.push_back(window.checkState(CheckSetting::AutoFit));
  }
  EXPECT_EQ(afterClicks, (std::vector<int16_t>{1, 0, 1}));
  EXPECT_FALSE(window.setCheckState(CheckSetting::AutoFit, 3));
  EXPECT_FALSE(window.setCheckState(CheckSetting::AutoFit, -1));
  EXPECT_EQ(window.checkState(CheckSetting::AutoFit), 1);
}

TEST_F(MainWindowTest, AltXClosesAndSavesTheSettings) {
  showActive();
  window.setText(TextSetting::Row, "3");
  QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
  QTRY_VERIFY_WITH_TIMEOUT(presenter.ended(), 2000);  // Alt+X animates the click
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(program.ends, 1);
  EXPECT_EQ(profile.writes, (std::vector<std::string>{"AutoFit=1", "AutoFilter=1", "FreezePanes=1", "Row=3", "Col=0"}));
}

TEST_F(MainWindowTest, CloseBoxSavesOnce) {
  showActive();
  window.QWidget::close();
  EXPECT_EQ(program.ends, 1);
  window.QWidget::close();  // a second request finds the program ended
  EXPECT_EQ(program.ends, 1);
  EXPECT_EQ(profile.writes.size(), 5u);
}

TEST_F(MainWindowTest, SigtermIsACloseRequest) {
  qt::CloseRequests requests(window);
  showActive();
  std::raise(SIGTERM);
  QTRY_VERIFY_WITH_TIMEOUT(presenter.ended(), 2000);
  EXPECT_EQ(program.ends, 1);
  EXPECT_EQ(profile.writes.size(), 5u);
  EXPECT_FALSE(window.isVisible());
}

// Once the session asks the program to end, a message box would wait for
// an answer nobody gives: the conversion unwinds without one.
TEST_F(MainWindowTest, NoMessageBoxWaitsOnceTheSessionEnds) {
  qt::CloseRequests requests(window);
  std::raise(SIGTERM);
  QTRY_VERIFY_WITH_TIMEOUT(TerminationWatch::requested() != 0, 2000);
  // Only a box's own event loop runs these: each notes the box and closes
  // it, so that the test fails instead of waiting for ever.
  int shown = 0;
  auto closeAnyBox = [&shown] {
    QTimer::singleShot(0, [&shown] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        ++shown;
        box->close();
      }
    });
  };
  qt::QtUiServices services;
  closeAnyBox();
  EXPECT_EQ(services.messageBox({"続けますか", "題", MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes}),
            MsgAnswer::No);
  closeAnyBox();
  EXPECT_EQ(services.messageBox({"失敗", "題", MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok}), MsgAnswer::Ok);
  EXPECT_EQ(shown, 0);
  QApplication::processEvents();  // the timers go before the locals they use
}

void drop(QWidget* target, QMimeData& data) {
  QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &dropped);
}

TEST_F(MainWindowTest, DroppedFilesFillTheBoxesTextDropsChangeNothing) {
  std::string first = dir.write("list.csv", "a,b\r\n");
  std::string second = dir.write("other.csv", "c\r\n");
  QMimeData files;
  files.setUrls(
      {QUrl::fromLocalFile(QString::fromStdString(first)), QUrl::fromLocalFile(QString::fromStdString(second))});
  drop(window.txtFile(0), files);
  EXPECT_EQ(window.fileText(0), first);
  EXPECT_EQ(window.fileText(1), dir / "list.xls");

  QMimeData text;
  text.setText("/somewhere/else.csv");
  drop(window.txtFile(0), text);
  drop(window.txtFile(1), text);
  EXPECT_EQ(window.fileText(0), first);
  EXPECT_EQ(window.fileText(1), dir / "list.xls");

  drop(window.txtFile(1), files);
  EXPECT_EQ(window.fileText(0), first);
  EXPECT_EQ(window.fileText(1), first) << "the output box takes the name as it is";

  QMimeData remoteFirst;
  remoteFirst.setUrls({QUrl("https://example.invalid/x.csv"), QUrl::fromLocalFile(QString::fromStdString(second))});
  window.setFileText(0, "typed.csv");
  drop(window.txtFile(0), remoteFirst);
  EXPECT_EQ(window.fileText(0), "typed.csv") << "the first entry is not a local file";
  EXPECT_EQ(window.fileText(1), "typed.xls") << "the output name still follows";
}

TEST_F(MainWindowTest, FieldLengthDialogKeepsItsTextOnEscAndStartsEmptyAfterTheCloseBox) {
  showActive();
  window.optType(2)->click();
  qt::DlgEditDialog* first = dialogHost.dialog();
  ASSERT_NE(first, nullptr) << "created hidden at start-up";
  EXPECT_FALSE(first->isVisible());

  whenModal([first] {
    QTest::keyClicks(first->txtLen(), "4");
    QTest::keyClick(first->txtLen(), Qt::Key_Return);
    QTest::keyClicks(first->txtLen(), "6");
    QTest::keyClick(first->txtLen(), Qt::Key_Escape);
  });
  QTest::mouseClick(window.cmdEdit(), Qt::LeftButton);
  EXPECT_EQ(dialogHost.dialog(), first);
  EXPECT_EQ(gFieldCount, 0) << "Esc changes no list";

  std::string seen;
  whenModal([first, &seen] {
    seen = first->lengthText();
    QTest::mouseClick(first->okButton(), Qt::LeftButton);
  });
  QTest::mouseClick(window.cmdEdit(), Qt::LeftButton);
  EXPECT_EQ(seen, "4\r\n6");
  EXPECT_EQ(gFieldCount, 2);

  whenModal([first] { first->close(); });
  QTest::mouseClick(window.cmdEdit(), Qt::LeftButton);
  EXPECT_EQ(dialogHost.dialog(), nullptr) << "the close box destroys the dialog";

  whenModal([this, &seen] {
    seen = dialogHost.dialog()->lengthText();
    QTest::keyClick(dialogHost.dialog()->okButton(), Qt::Key_Escape);
  });
  QTest::mouseClick(window.cmdEdit(), Qt::LeftButton);
  EXPECT_EQ(seen, "") << "a fresh dialog";
  EXPECT_EQ(gFieldCount, 2);
  EXPECT_EQ(gFieldLen, (std::vector<int16_t>{4, 6}));
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace gm::test
