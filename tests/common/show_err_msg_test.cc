/*
 * Calls ShowErrMsg() for three errors, each with a fresh FakeUi, and checks the one box recorded
 * there: number in brackets, CR LF, then the description, even when that is empty.
 */
#include "common/show_err_msg.h"

#include <gtest/gtest.h>

#include "support/fake_ui.h"

namespace gm {
namespace {

TEST(ShowErrMsg, NumberAndDescriptionUnderTheTitle) {
  struct Case {
    int32_t number;
    std::string description;
    std::string text;
  } cases[] = {
      {5, "説明", "エラー (5)\r\n説明"},
      {-2147417851, "Automation error", "エラー (-2147417851)\r\nAutomation error"},
      {0, "", "エラー (0)\r\n"},
  };
  for (const Case& c : cases) {
    test::FakeUi ui;
    ShowErrMsg(ui, "フォームロードエラー", Error(c.number, c.description));
    // Stops here on a miscount, since the checks below read boxes[0].
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, c.text);
    EXPECT_EQ(ui.boxes[0].title, "フォームロードエラー");
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::Ok);
  }
}

}  // namespace
}  // namespace gm
