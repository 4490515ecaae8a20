// The Qt field-length dialog on the offscreen platform: the table of
// behaviours it shares with the Win32 dialog (editor/dlg_edit_cases.h),
// and what is Qt's own: its controls' places at 96 dpi, the example's font,
// a modal showing centred over the owner.
#include "editor/qt/dlg_edit_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include "editor/dlg_edit_cases.h"
#include "editor/qt/offscreen_app.h"
#include "support/qt/qt_window_driver.h"

namespace gm::qt {
namespace {

// Holds the owner, dialog and driver for one test. The DlgEditHarness base is built before the
// members, so the one-field list is set when dialog is constructed. Member order matters too:
// dialog is given the address of owner, so it is built after it and destroyed before it.
class DlgEditDialogTest : public ::testing::Test, public test::DlgEditHarness {
 protected:
  DlgEditDialogTest() {
    // QRect puts the centre of this rectangle at (345, 227), where the centring test expects the
    // dialog.
    owner.setGeometry(100, 100, 492, 256);
    owner.show();
  }

  test::WindowDriver& driver() override { return driver_; }
  bool showModal() override { return dialog.showModal(); }
  void hideDialog() override { dialog.hideDialog(); }
  std::string lengthText() override { return dialog.lengthText(); }

  test::OffscreenApp app;
  QWidget owner;
  DlgEditDialog dialog{&owner, ui};
  test::QtWindowDriver driver_{{[this]() -> QWidget* { return &dialog; }}};
};

// The parameter is added in a subclass, so the plain fixture still serves the TEST_F tests, which
// take none.
class QtDlgEditCase : public DlgEditDialogTest, public ::testing::WithParamInterface<test::DlgEditCase> {};

TEST_P(QtDlgEditCase, Holds) { runCase(GetParam()); }

// Each case's name becomes part of a test name, and googletest wants those unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, QtDlgEditCase, ::testing::ValuesIn(test::dlgEditCases()), test::caseName);

TEST_F(DlgEditDialogTest, ControlsHaveTheirPlacesAndSizes) {
  ASSERT_DOUBLE_EQ(dialog.screen()->logicalDotsPerInchX(), 96.0) << "geometry below is at 96 dpi";
  EXPECT_EQ(dialog.minimumSize(), QSize(236, 456));
  EXPECT_EQ(dialog.maximumSize(), QSize(236, 456));
  EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);

  EXPECT_EQ(dialog.txtLen()->geometry(), QRect(4, 4, 69, 449));
  EXPECT_EQ(dialog.txtLen()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(dialog.okButton()->geometry(), QRect(144, 428, 81, 25));
  EXPECT_FALSE(dialog.okButton()->isDefault());
  EXPECT_EQ(dialog.text1()->geometry(), QRect(80, 72, 149, 49));
  EXPECT_EQ(dialog.text2()->geometry(), QRect(108, 132, 49, 77));
  EXPECT_TRUE(dialog.text1()->isReadOnly());
  EXPECT_TRUE(dialog.text2()->isReadOnly());

  QLabel* label4 = dialog.findChild<QLabel*>("Label4");
  EXPECT_EQ(label4->pos(), QPoint(84, 132));
  EXPECT_EQ(label4->size(), label4->sizeHint()) << "sized to its text";
  EXPECT_EQ(dialog.findChild<QPushButton*>("Command1")->text(), "キャンセル");
}

TEST_F(DlgEditDialogTest, CaptionsFitTheWindow) {
  // findChildren goes down through all levels and also finds the text boxes' inner widgets, such
  // as scroll bars, so only buttons and labels are kept.
  for (QWidget* control : dialog.findChildren<QWidget*>()) {
    if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLabel*>(control)) continue;
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_LE(test::captionWidth(*control), control->width());
    EXPECT_TRUE(dialog.rect().contains(control->geometry()));
  }
}

TEST_F(DlgEditDialogTest, ExampleRulerLinesUpWithTheRecord) {
  QFontMetrics metrics(dialog.text1()->font());
  // QFontInfo names the font in actual use, which can differ from the one asked for, so a failure
  // shows which font was measured.
  SCOPED_TRACE(QFontInfo(dialog.text1()->font()).family().toStdString());
  EXPECT_EQ(metrics.horizontalAdvance("-"), metrics.horizontalAdvance("0")) << "fixed pitch";
  // Both strings are 21 columns wide: the record has 4 digits, 3 full-width characters of 2
  // columns each, 4 spaces and 7 more characters.
  EXPECT_EQ(metrics.horizontalAdvance("-----+----+----+----+"), metrics.horizontalAdvance("0123東京都    ABCDE00"));
  EXPECT_EQ(metrics.horizontalAdvance("東"), 2 * metrics.horizontalAdvance("0"));
  EXPECT_DOUBLE_EQ(dialog.text1()->font().pointSizeF(), 9.0);
  EXPECT_DOUBLE_EQ(dialog.text2()->font().pointSizeF(), 9.75);
}

// Centred over the main window at its first showing, as a modal dialog.
TEST_F(DlgEditDialogTest, IsModalAndCentredOverItsOwner) {
  QPoint centre;
  bool modal = false;
  // The second function runs while showModal() blocks in the first. Position and modality are read
  // during the showing, and hideDialog() then lets showModal() return.
  EXPECT_TRUE(driver().whileModal(
      "dlgEdit", [this] { dialog.showModal(); },
      [&] {
        centre = dialog.geometry().center();
        modal = dialog.isModal();
        dialog.hideDialog();
      }));
  EXPECT_TRUE(modal);
  // manhattanLength adds both axes, so 2 allows for rounding by one pixel on each.
  EXPECT_LE((centre - owner.geometry().center()).manhattanLength(), 2);
}

}  // namespace
}  // namespace gm::qt
