// The OK step of the field-length dialog: text in, field list and error
// report out, through dlgEdit with a fake view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "editor/dlg_edit.h"
#include "editor/field_length_list.h"
#include "support/fake_ui.h"

namespace gm {
namespace {

// Stands in for the window: it counts hides instead of hiding, and hands out whatever text holds
// at the call, so a test can change the text between two clicks.
struct FakeView : DlgEditView {
  std::string text;
  int hides = 0;
  std::string lengthText() override { return text; }
  void hideDialog() override { ++hides; }
};

// Differs from every list expected below, so a kept list can't pass for a rebuilt one. Its size
// must match the gFieldCount of 3 set with it.
const std::vector<int16_t> kEarlierList = {7, 8, 9};

struct OkCase {
  const char* label;
  std::string text;
  int error;                  // 0: none; else the number in the report (6 or 9)
  // False for error 9 too: the report comes up, but the count has already changed.
  bool listUnchanged;         // gFieldLen and gFieldCount as before
  std::vector<int16_t> list;  // the new list, when it changed and no error
};

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Text with fewer than two pieces leaves the list alone: "5" is one piece, "5\r\n" two. Lines that
// are no number or not above 0 are skipped. That test comes before rounding, so 0.3 stays in the
// list as 0 while 0.0 is dropped. An overflow, as with 40000 after 3 and 4, must leave even the
// earlier globals untouched.
TEST(DlgEditOk, ReplacesTheListAsTheLinesSay) {
  const OkCase cases[] = {
      {"sample lengths", " 4\r\n10\r\n 5\r\n 2\r\n", 0, false, {4, 10, 5, 2}},
      {"no final line break", "4\r\n10", 0, false, {4, 10}},
      {"one line without a break", "5", 0, true, {}},
      {"one line with a break", "5\r\n", 0, false, {5}},
      {"empty text", "", 0, true, {}},
      {"skipped lines keep order", "\r\n3\r\nabc\r\n0\r\n-3\r\n 7\t\r\n0.0\r\n+2\r\n1x\r\n", 0, false, {3, 7, 2}},
      {"halves to even, tiny to 0", "2.5\r\n3.5\r\n0.5\r\n0.3\r\n1.5\r\n", 0, false, {2, 4, 0, 0, 2}},
      {"exponent", "1e1\r\n2.5E+0\r\n", 0, false, {10, 2}},
      {"lone CR and LF do not split", "7\r\n4\r10\n5", 0, false, {7}},
      {"full-width digits are no number", "\xEF\xBC\x94\r\n5\r\n", 0, false, {5}},
      {"largest length", "32767\r\n", 0, false, {32767}},
      {"40000 after valid lines", "3\r\n4\r\n40000\r\n", 6, true, {}},
      {"1e10", "1e10\r\n", 6, true, {}},
      {"single CR LF", "\r\n", 9, false, {}},
      {"nothing greater than 0", "abc\r\n0\r\n-1\r\n\r\n0.0", 9, false, {}},
      {"32767 pieces", "1" + repeat("\r\n", 32766), 0, false, {1}},
      {"32768 pieces: the counter overflows", "1" + repeat("\r\n", 32767), 6, true, {}},
      {"32769 pieces: too many", "1" + repeat("\r\n", 32768), 6, true, {}},
  };
  for (const OkCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Each row starts from the same list, because the row before may have replaced it.
    gFieldLen = kEarlierList;
    gFieldCount = 3;
    FakeView view;
    view.text = c.text;
    test::FakeUi ui;
    dlgEdit dialog(view, ui);

    dialog.OKButton_Click();

    if (c.error == 0) {
      EXPECT_TRUE(ui.boxes.empty());
      EXPECT_EQ(view.hides, 1);
    } else {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].title, "固定フィールド長設定エラー");
      EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);
      EXPECT_EQ(ui.boxes[0].text, c.error == 6 ? "エラー (6)\r\nオーバーフローしました。"
                                               : "エラー (9)\r\nインデックスが有効範囲にありません。");
      EXPECT_EQ(view.hides, 0) << "the dialog stays open";
    }
    if (c.listUnchanged) {
      EXPECT_EQ(gFieldCount, 3);
      EXPECT_EQ(gFieldLen, kEarlierList);
    } else if (c.error == 9) {
      // Only the count is checked here; what gFieldLen holds after error 9 is left open.
      EXPECT_EQ(gFieldCount, 0) << "the count is set before the failing rebuild";
    } else {
      EXPECT_EQ(gFieldCount, static_cast<int16_t>(c.list.size()));
      EXPECT_EQ(gFieldLen, c.list);
    }
  }
}

// "\r\n" is two empty pieces, so the first click ends in error 9 with the count at 0 and the
// dialog open. The second click must work from that state; the single hide is its own.
TEST(DlgEditOk, FailedStepCanBeRetriedWithTheCorrectedText) {
  gFieldLen = kEarlierList;
  gFieldCount = 3;
  FakeView view;
  test::FakeUi ui;
  dlgEdit dialog(view, ui);
  view.text = "\r\n";
  dialog.OKButton_Click();
  ASSERT_EQ(gFieldCount, 0);
  view.text = "6\r\n";
  dialog.OKButton_Click();
  EXPECT_EQ(gFieldCount, 1);
  EXPECT_EQ(gFieldLen, std::vector<int16_t>{6});
  EXPECT_EQ(view.hides, 1);
}

// Text with n CR LF pairs gives n + 1 pieces, except that empty text gives none.
TEST(SplitAtCrLf, KeepsEmptyPiecesAndSplitsOnlyAtPairs) {
  using Pieces = std::vector<std::string_view>;
  EXPECT_EQ(splitAtCrLf(""), Pieces{});
  EXPECT_EQ(splitAtCrLf("a"), Pieces{"a"});
  EXPECT_EQ(splitAtCrLf("a\r\n"), (Pieces{"a", ""}));
  EXPECT_EQ(splitAtCrLf("\r\n\r\n"), (Pieces{"", "", ""}));
  // In "c\r\r\nd" the first CR has no LF after it and stays in the piece; the second forms the
  // pair.
  EXPECT_EQ(splitAtCrLf("a\rb\nc\r\r\nd"), (Pieces{"a\rb\nc\r", "d"}));
}

TEST(DlgEditKeys, EscHidesAndOtherKeysGoToTheControl) {
  FakeView view;
  test::FakeUi ui;
  dlgEdit dialog(view, ui);
  // False leaves the key to the control; 13 is Enter, which must reach the text box.
  EXPECT_FALSE(dialog.Form_KeyPress(13));
  EXPECT_FALSE(dialog.Form_KeyPress('a'));
  EXPECT_EQ(view.hides, 0);
  EXPECT_TRUE(dialog.Form_KeyPress(kKeyEscape));
  EXPECT_EQ(view.hides, 1);
  dialog.Form_QueryUnload();
  EXPECT_EQ(view.hides, 2);
}

}  // namespace
}  // namespace gm
