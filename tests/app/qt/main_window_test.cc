// The Qt main window on the offscreen platform: the table of behaviours it
// shares with the Win32 window (app/main_window_cases.h), and what is Qt's
// own: its controls' places at 96 dpi, close requests that hide the window,
// message boxes once the session ends, drops of texts and of remote files.
#include "app/qt/main_window.h"

#include <csignal>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>

#include "app/qt/close_requests.h"
#include "app/qt/file_drop_box.h"
#include "app/qt/qt_ui_services.h"
#include "qt/setting_check_box.h"
#include "window_fixture.h"

namespace gm::test {
namespace {

using settings::CheckSetting;
using settings::TextSetting;

TEST_F(MainWindowTest, ControlsHaveTheirCaptionsAndPlaces) {
  ASSERT_DOUBLE_EQ(window.screen()->logicalDotsPerInchX(), 96.0) << "geometry below is at 96 dpi";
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
  EXPECT_EQ(window.cmdRef(1)->geometry(), QRect(436, 32, 49, 21));
  EXPECT_EQ(window.cmdRef(1)->text(), "参照...");

  auto* frame3 = window.findChild<QGroupBox*>("Frame3");
  EXPECT_EQ(frame3->title(), "元のデータの形式");
  EXPECT_EQ(frame3->geometry(), QRect(8, 68, 221, 101));
  EXPECT_EQ(window.optType(0)->text(), "カンマ区切り（CSV）");
  EXPECT_EQ(window.optType(2)->parentWidget(), frame3);
  EXPECT_EQ(window.optType(2)->geometry(), QRect(12, 68, 61, 21));
  EXPECT_EQ(window.cmdEdit()->text(), "フィールド長編集...");
  EXPECT_EQ(window.cmdEdit()->geometry(), QRect(84, 68, 113, 21));

  EXPECT_EQ(window.findChild<QGroupBox*>("Frame2")->title(), "Excel シートの設定");
  EXPECT_EQ(window.checkBox(CheckSetting::FreezePanes)->text(), "１行目を非スクロールにする");
  EXPECT_EQ(window.checkBox(CheckSetting::FreezePanes)->geometry(), QRect(16, 68, 173, 21));
  EXPECT_EQ(window.textBox(TextSetting::Row)->geometry(), QRect(64, 95, 41, 18));
  EXPECT_EQ(window.cmdExcel()->text(), "Excel で表示");
  EXPECT_EQ(window.cmdExit()->text(), "終了(&X)");
  EXPECT_EQ(window.cmdExit()->geometry(), QRect(352, 224, 97, 25));
  EXPECT_EQ(QWidget::find(static_cast<WId>(window.handle())), &window) << "dialogs find their owner";
}

// With the design font every caption fits its control and every control its
// parent; the desktop's larger default font would clip several.
TEST_F(MainWindowTest, CaptionsFitTheirControls) {
  // The search goes down through the group boxes, so controls inside the frames are measured too.
  // The filter keeps buttons of each kind and labels; text boxes and group titles are not
  // measured.
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLabel*>(control)) continue;
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_LE(captionWidth(*control), control->width());
    // The geometry is relative to the parent and rect() starts at (0, 0), so the two share one
    // coordinate system.
    EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()));
  }
}

class QtMainWindowCase : public MainWindowTest, public ::testing::WithParamInterface<MainWindowCase> {};

TEST_P(QtMainWindowCase, Holds) { runCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Table, QtMainWindowCase, ::testing::ValuesIn(mainWindowCases()), caseName);

// Qt closes the window once QueryUnload has run (on Windows the program's
// end takes it).
TEST_F(MainWindowTest, AltXHidesTheWindow) {
  showActive();
  driver().pressAccessKey('x');
  EXPECT_EQ(fakes.program.ends, 1);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowTest, SigtermHidesTheWindow) {
  showActive();
  endSession();
  EXPECT_EQ(fakes.program.ends, 1);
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
  // One call arms one zero-delay timer, so it is called again before each message box. The timer
  // cannot fire until some event loop runs, and the box's own would be the first.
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
  // The request names Yes as its default button, yet the answer is No: a question nobody saw must
  // not count as consent. The box with just an OK button has a single possible answer, so it gives
  // that.
  EXPECT_EQ(services.messageBox({"続けますか", "題", MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes}),
            MsgAnswer::No);
  closeAnyBox();
  EXPECT_EQ(services.messageBox({"失敗", "題", MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok}), MsgAnswer::Ok);
  EXPECT_EQ(shown, 0);
  QApplication::processEvents();  // the timers go before the locals they use
}

// A drag brings texts and addresses as well as files (the table drops
// files).
TEST_F(MainWindowTest, TextDropsChangeNothingAndARemoteFirstEntryNamesNoInput) {
  std::string first = dir.write("list.csv", "a,b\r\n");
  window.setFileText(0, first);
  window.setFileText(1, dir / "list.xls");
  QMimeData text;
  text.setText("/somewhere/else.csv");
  dropOn(*window.txtFile(0), text);
  dropOn(*window.txtFile(1), text);
  EXPECT_EQ(window.fileText(0), first);
  EXPECT_EQ(window.fileText(1), dir / "list.xls");

  QMimeData remoteFirst;
  remoteFirst.setUrls(
      {QUrl("https://example.invalid/x.csv"), QUrl::fromLocalFile(QString::fromStdString(dir / "other.csv"))});
  window.setFileText(0, "typed.csv");
  dropOn(*window.txtFile(0), remoteFirst);
  EXPECT_EQ(window.fileText(0), "typed.csv") << "the first entry is not a local file";
  EXPECT_EQ(window.fileText(1), "typed.xls") << "the output name still follows";
}

}  // namespace
}  // namespace gm::test
