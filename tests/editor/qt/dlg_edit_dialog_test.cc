// The Qt field-length dialog: its controls, the example's font, and the
// wiring of OK, Esc and the close box to dlgEdit. Offscreen platform; modal
// showings are ended from a timer.
#include "editor/qt/dlg_edit_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "common/globals.h"
#include "editor/qt/offscreen_app.h"
#include "support/fake_ui.h"

namespace gm::qt {
namespace {

// The member order matters: ui and owner are handed to the dialog, so they are built before it and
// outlive it.
class DlgEditDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A list that no text in these tests produces, so a kept list shows.
    gFieldLen = {9};
    gFieldCount = 1;
    owner.setGeometry(100, 100, 492, 256);
    owner.show();
  }
  // The name is the Qt object name and must exist, as the pointer is used unchecked.
  QString labelText(const char* name) { return dialog.findChild<QLabel*>(name)->text(); }

  test::OffscreenApp app;
  test::FakeUi ui;
  QWidget owner;
  DlgEditDialog dialog{&owner, ui};
};

TEST_F(DlgEditDialogTest, ControlsHaveTheirTextsPlacesAndSizes) {
  // The sizes and places below are pixels, so at another resolution they would all differ; the
  // test stops here instead.
  ASSERT_DOUBLE_EQ(dialog.screen()->logicalDotsPerInchX(), 96.0) << "geometry below is at 96 dpi";
  EXPECT_EQ(dialog.windowTitle(), "固定フィールド長");
  // Equal minimum and maximum sizes are what keep the window from being resized.
  EXPECT_EQ(dialog.minimumSize(), QSize(236, 456));
  EXPECT_EQ(dialog.maximumSize(), QSize(236, 456));
  EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);

  EXPECT_EQ(dialog.txtLen()->geometry(), QRect(4, 4, 69, 449));
  EXPECT_EQ(dialog.txtLen()->toPlainText(), "");
  EXPECT_EQ(dialog.txtLen()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(dialog.okButton()->geometry(), QRect(144, 428, 81, 25));
  EXPECT_EQ(dialog.okButton()->text(), "OK");
  EXPECT_FALSE(dialog.okButton()->isDefault());
  EXPECT_EQ(dialog.text1()->geometry(), QRect(80, 72, 149, 49));
  EXPECT_EQ(dialog.text2()->geometry(), QRect(108, 132, 49, 77));
  EXPECT_TRUE(dialog.text1()->isReadOnly());
  EXPECT_TRUE(dialog.text2()->isReadOnly());
  EXPECT_EQ(dialog.text1()->toPlainText(), "-----+----+----+----+\n0123東京都    ABCDE00\n");
  EXPECT_EQ(dialog.text2()->toPlainText(), " 4\n10\n 5\n 2\n");

  EXPECT_EQ(labelText("Label1"), "フィールド長（半角文字数）を");
  EXPECT_EQ(labelText("Label2"), "1行に1つずつ入力します");
  EXPECT_EQ(labelText("Label3"), "※全角1文字なら「2」を入力");
  EXPECT_EQ(labelText("Label4"), "例）");
  QLabel* label4 = dialog.findChild<QLabel*>("Label4");
  // Only the position is fixed; the size follows the font, so it is compared with the size hint.
  EXPECT_EQ(label4->pos(), QPoint(84, 132));
  EXPECT_EQ(label4->size(), label4->sizeHint()) << "sized to its text";

  auto* command1 = dialog.findChild<QPushButton*>("Command1");
  EXPECT_EQ(command1->text(), "キャンセル");
  // isHidden() rather than isVisible(): the dialog isn't shown yet, so isVisible() would be false
  // for every control in it.
  EXPECT_TRUE(command1->isHidden());
}

TEST_F(DlgEditDialogTest, CaptionsFitTheWindow) {
  // findChildren() also returns hidden controls, so Command1 is measured too. The text boxes and
  // their inner widgets are passed over.
  for (QWidget* control : dialog.findChildren<QWidget*>()) {
    if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLabel*>(control)) continue;
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_LE(test::captionWidth(*control), control->width());
    EXPECT_TRUE(dialog.rect().contains(control->geometry()));
  }
}

TEST_F(DlgEditDialogTest, ExampleRulerLinesUpWithTheRecord) {
  QFontMetrics metrics(dialog.text1()->font());
  // Names the font really in use when a check fails, as it may not be the one asked for.
  SCOPED_TRACE(QFontInfo(dialog.text1()->font()).family().toStdString());
  EXPECT_EQ(metrics.horizontalAdvance("-"), metrics.horizontalAdvance("0")) << "fixed pitch";
  // Both lines are 21 columns wide: the record has 4 digits, 3 full-width characters counting 2
  // each, 4 spaces and 7 more characters.
  EXPECT_EQ(metrics.horizontalAdvance("-----+----+----+----+"), metrics.horizontalAdvance("0123東京都    ABCDE00"));
  EXPECT_EQ(metrics.horizontalAdvance("東"), 2 * metrics.horizontalAdvance("0"));
  EXPECT_DOUBLE_EQ(dialog.text1()->font().pointSizeF(), 9.0);
  EXPECT_DOUBLE_EQ(dialog.text2()->font().pointSizeF(), 9.75);
}

TEST_F(DlgEditDialogTest, TabVisitsTheControlsInOrder) {
  dialog.show();
  // Without an active window focusWidget() is null, and there would be nothing to send the keys
  // to.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialog.txtLen()->setFocus();
  std::vector<QWidget*> visited;
  // The focus is noted before each Tab, so the fourth Tab is the one that must lead back to
  // txtLen. It also has to move on from the text boxes rather than type a tab.
  for (int i = 0; i < 4; ++i) {
    visited.push_back(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(visited, (std::vector<QWidget*>{dialog.txtLen(), dialog.okButton(), dialog.text1(), dialog.text2()}));
  EXPECT_EQ(QApplication::focusWidget(), dialog.txtLen()) << "the tab order wraps around";
}

TEST_F(DlgEditDialogTest, EnterMakesNewLinesAndOkSeesCrLf) {
  dialog.show();
  QTest::keyClicks(dialog.txtLen(), " 4");
  // Key_Return is the main Enter key, Key_Enter the one on the keypad.
  QTest::keyClick(dialog.txtLen(), Qt::Key_Return);
  QTest::keyClicks(dialog.txtLen(), "10");
  QTest::keyClick(dialog.txtLen(), Qt::Key_Enter);
  EXPECT_TRUE(dialog.isVisible()) << "Enter does not press OK";
  // Qt's plain text ends lines with a bare LF. lengthText() has to turn it into CR LF, because the
  // list is split at CR LF pairs only.
  EXPECT_EQ(dialog.lengthText(), " 4\r\n10\r\n");

  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(gFieldCount, 2);
  EXPECT_EQ(gFieldLen, (std::vector<int16_t>{4, 10}));
}

TEST_F(DlgEditDialogTest, FailedOkReportsAndStaysOpen) {
  dialog.show();
  // Reaches dlgEdit as "40000\r\n", two pieces, the first above the largest length of 32767. The
  // OK step therefore fails, keeping the list from SetUp() and the typed text.
  dialog.txtLen()->setPlainText("40000\n");
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "固定フィールド長設定エラー");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.txtLen()->toPlainText(), "40000\n");
  EXPECT_EQ(gFieldLen, std::vector<int16_t>{9});
}

TEST_F(DlgEditDialogTest, EscHidesFromEveryControl) {
  for (QWidget* control : {static_cast<QWidget*>(dialog.txtLen()), static_cast<QWidget*>(dialog.okButton()),
                           static_cast<QWidget*>(dialog.text1()), static_cast<QWidget*>(dialog.text2())}) {
    SCOPED_TRACE(control->objectName().toStdString());
    // Shown anew in each round, as the Esc of the round before hid it.
    dialog.show();
    control->setFocus();
    QTest::keyClick(control, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
  }
  EXPECT_TRUE(ui.boxes.empty());
}

// Runs showModal() with `act` called once the modal loop runs; a watchdog
// hides the dialog should `act` fail to end the showing.
bool showModalThen(DlgEditDialog& dialog, std::function<void()> act) {
  // showModal() blocks, so the action has to be queued first; a zero timer fires once the loop
  // handles events. With the dialog as context, a timer still pending when it is destroyed never
  // runs.
  QTimer::singleShot(0, &dialog, act);
  // Ends the showing by hiding, so a close that failed to work still shows up as a false result.
  QTimer::singleShot(5000, &dialog, [&dialog] { dialog.hideDialog(); });
  return dialog.showModal();
}

TEST_F(DlgEditDialogTest, ModalShowingEndsOnEscOrCloseAndIsCentredOverTheOwner) {
  QPoint centre;
  bool modal = false;
  QWidget* focused = nullptr;
  bool closed = showModalThen(dialog, [&] {
    // Read while the loop runs, because modality and focus belong to the showing; the checks
    // follow once it has ended.
    centre = dialog.geometry().center();
    modal = dialog.isModal();
    focused = dialog.focusWidget();
    QTest::keyClick(dialog.txtLen(), Qt::Key_Escape);
  });
  EXPECT_FALSE(closed);
  EXPECT_TRUE(modal);
  EXPECT_EQ(focused, dialog.txtLen()) << "txtLen has the focus at the first opening";
  // A little slack for halves lost in rounding when the centre is worked out.
  EXPECT_LE((centre - owner.geometry().center()).manhattanLength(), 2);

  // The same dialog object is shown a second time, after Esc only hid it.
  closed = showModalThen(dialog, [&] { dialog.close(); });
  EXPECT_TRUE(closed) << "a close request reports itself, so the dialog gets destroyed";
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace gm::qt
