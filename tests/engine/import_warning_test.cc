// The warning after an import that did not load completely: once, with the
// counts, as an exclamation box.
#include <gtest/gtest.h>

#include "engine/import_warning.h"
#include "engine_harness.h"

namespace gm::test {
namespace {

void openWithReport(EngineHarness& h, const engine::TextImportReport& report) {
  h.importer = [report](const std::string&, const engine::TextImportOptions&, engine::CellSink& sink) {
    sink.onCell(0, 0, "a");
    return report;
  };
  h.openTextFile("big.csv");
}

TEST(ImportWarning, ShownOnceWithWhatWasLeftOut) {
  EngineHarness h;
  engine::TextImportReport report;
  report.recordsLeftOut = 12;
  report.fieldsLeftOut = 345;
  report.cellsTruncated = 2;
  report.undecodableBytes = 7;
  openWithReport(h, report);
  ASSERT_EQ(h.ui.boxes.size(), 1u);
  const MessageBoxRequest& box = h.ui.boxes[0];
  EXPECT_EQ(box.icon, MsgIcon::Exclamation);
  EXPECT_EQ(box.buttons, MsgButtons::Ok);
  EXPECT_EQ(box.title, engine::kImportWarningTitle);
  EXPECT_EQ(box.text,
            "「big.csv」は、Excel 97-2003 ブックのシートに収まらないため、完全には読み込まれませんでした。\r\n"
            "・65536 行を超えた 12 行は読み込まれていません。\r\n"
            "・256 列を超えた 345 個のデータは読み込まれていません。\r\n"
            "・32767 文字を超えた 2 個のデータは、先頭の 32767 文字だけが読み込まれています。\r\n"
            "・文字として読み取れない 7 バイトは「\uFFFD」に置き換えられています。");
  // Later calls say nothing more.
  h.range("A:A")->call("Insert", {{"Shift", int16_t{-4161}}});
  h.saveAs("out.xls");
  EXPECT_EQ(h.ui.boxes.size(), 1u);
}

TEST(ImportWarning, EachSituationOnItsOwnAndNoneForACompleteFile) {
  struct Case {
    const char* label;
    engine::TextImportReport report;
    const char* mentions;  // nullptr: no box
  } cases[] = {
      {"complete", {}, nullptr},
      {"rows", {.recordsLeftOut = 1}, "65536 行を超えた 1 行"},
      {"columns", {.fieldsLeftOut = 3}, "256 列を超えた 3 個"},
      {"long text", {.cellsTruncated = 1}, "32767 文字を超えた 1 個"},
      {"undecodable only", {.undecodableBytes = 2}, "読み取れない文字がありました"},
  };
  for (const Case& c : cases) {
    EngineHarness h;
    openWithReport(h, c.report);
    if (!c.mentions) {
      EXPECT_TRUE(h.ui.boxes.empty()) << c.label;
      continue;
    }
    ASSERT_EQ(h.ui.boxes.size(), 1u) << c.label;
    EXPECT_NE(h.ui.boxes[0].text.find(c.mentions), std::string::npos) << c.label << ": " << h.ui.boxes[0].text;
  }
}

}  // namespace
}  // namespace gm::test
