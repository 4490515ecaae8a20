/*
 * Calls the presenter's event handlers directly and checks what they leave in a fake view, a fake
 * file dialog and a fake dialog host. In the view, files[0] holds the input name and files[1] the
 * output name; a new input recomputes the output, while a new output leaves the input alone. The
 * names are plain text, and no test here creates the files they name. Within a test the view keeps
 * its state from step to step, so the order of the calls matters.
 */
#include <gmock/gmock.h>

#include "presenter_fixture.h"

namespace gm {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class WindowEventsTest : public test::PresenterTest {};

TEST_F(WindowEventsTest, ClosingSavesAndEnds) {
  presenter.cmdExit_Click();
  EXPECT_EQ(view.closeRequests, 1);  // the window's close request then runs QueryUnload
  // The fake view has only counted the request so far, so the test makes the follow-up call
  // itself.
  presenter.QueryUnload();
  EXPECT_TRUE(presenter.ended());
  EXPECT_EQ(fakes.program.ends, 1);
}

TEST_F(WindowEventsTest, FormatChoiceEnablesTheFieldLengthButton) {
  for (int selected : {2, 0, 2, 1}) {
    view.selectedType = selected;
    // The index passed contradicts the selection each time: 0 when type 2 is selected, otherwise
    // 2. A handler that trusted its argument would fail every round.
    presenter.optType_Click(selected == 2 ? 0 : 2);  // the clicked index is not used
    EXPECT_EQ(view.editEnabled, selected == 2) << selected;
  }
  // The loop ended on type 1 with the button disabled, yet the handler still shows the dialog: it
  // does not check the selection itself.
  presenter.cmdEdit_Click();
  EXPECT_EQ(fakes.dialogHost.shows, 1);
}

TEST_F(WindowEventsTest, SetOutputNameFollowsTheInputKeepingAnXlsxChoice) {
  // The output's extension says which format the user chose: ".xlsx" (any
  // letter case) stays; anything else gives ".xls", as ever.
  struct Case {
    const char* outputBefore;
    const char* input;
    const char* outputAfter;
  } cases[] = {
      {"", "/data/list.csv", "/data/list.xls"},
      {"/data/old.xls", "/data/list.csv", "/data/list.xls"},
      {"/data/old.xlsx", "/data/list.csv", "/data/list.xlsx"},
      {"/else/OLD.XLSX", "/data/list.tsv", "/data/list.xlsx"},
      {"/data/old.xlsx.bak", "/data/list.csv", "/data/list.xls"},
      {"/data/old.xlsm", "/data/list.csv", "/data/list.xls"},
      {"/data/old.xlsx", "", ".xlsx"},
      {"/data/old", "", ".xls"},
  };
  // The folder and base name come from the input, only the extension from the old output:
  // "/else/OLD.XLSX" with "/data/list.tsv" gives "/data/list.xlsx", in lower case.
  for (const Case& c : cases) {
    view.files[0] = c.input;
    view.files[1] = c.outputBefore;
    presenter.SetOutputName();
    EXPECT_EQ(view.files[1], c.outputAfter) << c.outputBefore << " + " << c.input;
  }
}

TEST_F(WindowEventsTest, BrowseButtonsBuildTheirRequests) {
  view.files[1] = "keep.xls";
  fakes.fileDialog.answer = std::nullopt;  // cancel
  presenter.cmdRef_Click(0);
  presenter.cmdRef_Click(1);
  // A cancelled input choice must not recompute the output either: from the empty input that would
  // turn "keep.xls" into ".xls".
  EXPECT_EQ(view.files[0], "");
  EXPECT_EQ(view.files[1], "keep.xls");
  ASSERT_EQ(fakes.fileDialog.requests.size(), 2u);
  // Both references point into the list of requests, so they are read before the next click adds
  // to it and may move its elements.
  const FileDialogRequest& in = fakes.fileDialog.requests[0];
  EXPECT_THAT(in.filters, ElementsAre(Pair("すべてのファイル(*.*)", "*.*")));
  EXPECT_EQ(in.flags, 6150);
  EXPECT_EQ(in.defaultExtension, "");
  const FileDialogRequest& out = fakes.fileDialog.requests[1];
  EXPECT_THAT(out.filters, ElementsAre(Pair("Excelファイル(*.xls)", "*.xls"), Pair("Excel ブック(*.xlsx)", "*.xlsx"),
                                       Pair("すべてのファイル(*.*)", "*.*")));
  EXPECT_EQ(out.filterIndex, 1);
  EXPECT_EQ(out.flags, 2054);
  EXPECT_EQ(out.defaultExtension, ".xls");
  EXPECT_EQ(out.title, "ファイルを開く");
  EXPECT_EQ(out.owner, 0x1234u);

  fakes.fileDialog.answer = "/data/in.csv";
  presenter.cmdRef_Click(0);
  EXPECT_EQ(view.files[0], "/data/in.csv");
  EXPECT_EQ(view.files[1], "/data/in.xls");
  fakes.fileDialog.answer = "/data/out.xls";
  presenter.cmdRef_Click(1);
  EXPECT_EQ(view.files[0], "/data/in.csv");
  EXPECT_EQ(view.files[1], "/data/out.xls");
  // An .xlsx picked for the output: the next input's output is .xlsx too.
  fakes.fileDialog.answer = "/data/out.xlsx";
  presenter.cmdRef_Click(1);
  fakes.fileDialog.answer = "/data/next.csv";
  presenter.cmdRef_Click(0);
  EXPECT_EQ(view.files[1], "/data/next.xlsx");
  fakes.fileDialog.answer = "/data/out.xls";
  presenter.cmdRef_Click(1);

  // The dialog's buffer holds 255 bytes of the path in CP932: "あ" takes 2.
  std::string kana;
  for (int i = 0; i < 64; ++i) kana += "あ";
  // 1 + 64 * 2 + 1 + 125 = 255 in CP932, but 319 bytes in UTF-8, so a limit on the UTF-8 length
  // would wrongly refuse it.
  std::string fits = "/" + kana + "/" + std::string(125, 'x');  // 255 bytes
  fakes.fileDialog.answer = fits;
  presenter.cmdRef_Click(1);
  EXPECT_EQ(view.files[1], fits);
  // Replaces the accepted path first, so that a refusal shows as an unchanged box.
  view.files[1] = "/data/out.xls";
  // At 256 bytes the path is dropped whole, not cut to fit.
  fakes.fileDialog.answer = fits + "x";
  presenter.cmdRef_Click(1);
  EXPECT_EQ(view.files[1], "/data/out.xls");
}

TEST_F(WindowEventsTest, DropsTakeTheFirstFileName) {
  view.files[1] = "out.xls";
  presenter.txtFile_OLEDragDrop(0, {{std::string("/d/a.csv"), std::string("/d/b.csv")}});
  EXPECT_EQ(view.files[0], "/d/a.csv");
  EXPECT_EQ(view.files[1], "/d/a.xls");
  presenter.txtFile_OLEDragDrop(1, {{std::string("/d/c.xls")}});
  EXPECT_EQ(view.files[0], "/d/a.csv");
  EXPECT_EQ(view.files[1], "/d/c.xls");
  presenter.txtFile_OLEDragDrop(1, {});  // dragged text: nothing changes
  EXPECT_EQ(view.files[1], "/d/c.xls");
  // A first entry that is no local file keeps the box; the output still follows.
  presenter.txtFile_OLEDragDrop(0, {{std::nullopt, std::string("/d/z.csv")}});
  EXPECT_EQ(view.files[0], "/d/a.csv");
  // Recomputed from the kept "/d/a.csv", replacing "/d/c.xls"; the second dropped name is not used
  // as a fallback.
  EXPECT_EQ(view.files[1], "/d/a.xls");
}

}  // namespace
}  // namespace gm
