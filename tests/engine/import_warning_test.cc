// The warning after an import that did not load completely: once, with the
// counts, as an exclamation box.
#include <gtest/gtest.h>

#include "engine/import_warning.h"
#include "engine_harness.h"

namespace gm::test {
namespace {

void openWithReport(EngineHarness& h, const engine::TextImportReport& report) {
  // The report is captured by value because the importer stays in the harness after this function
  // has returned.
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
  // An insert and a save both follow the import, and the count of boxes must still be 1 after
  // them.
  h.saveAs("out.xls");
  EXPECT_EQ(h.ui.boxes.size(), 1u);
}

TEST(ImportWarning, EachSituationOnItsOwnAndNoneForACompleteFile) {
  // Shared by the three cases that exceed a sheet limit; undecodable bytes alone get a different
  // first sentence, as nothing was left out.
  const std::string incomplete =
      "「big.csv」は、Excel 97-2003 ブックのシートに収まらないため、完全には読み込まれませんでした。";
  struct Case {
    const char* label;
    engine::TextImportReport report;
    std::string text;  // empty: no box
  } cases[] = {
      {"complete", {}, ""},
      {"rows", {.recordsLeftOut = 1}, incomplete + "\r\n・65536 行を超えた 1 行は読み込まれていません。"},
      {"columns", {.fieldsLeftOut = 3}, incomplete + "\r\n・256 列を超えた 3 個のデータは読み込まれていません。"},
      {"long text",
       {.cellsTruncated = 1},
       incomplete + "\r\n・32767 文字を超えた 1 個のデータは、先頭の 32767 文字だけが読み込まれています。"},
      {"undecodable only",
       {.undecodableBytes = 2},
       "「big.csv」には、読み取れない文字がありました。\r\n"
       "・文字として読み取れない 2 バイトは「\uFFFD」に置き換えられています。"},
  };
  for (const Case& c : cases) {
    // A new harness for each case, so that its list of boxes starts empty and a count of 1 means
    // this import.
    EngineHarness h;
    openWithReport(h, c.report);
    if (c.text.empty()) {
      EXPECT_TRUE(h.ui.boxes.empty()) << c.label;
      continue;
    }
    // Stops here on a wrong count, because the next line reads boxes[0].
    ASSERT_EQ(h.ui.boxes.size(), 1u) << c.label;
    EXPECT_EQ(h.ui.boxes[0].text, c.text) << c.label;
  }
}

}  // namespace
}  // namespace gm::test
