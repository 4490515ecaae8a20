// The object model through the automation interface: the refusals an
// automation client sees from Excel, and the semantics the export relies on.
#include <gtest/gtest.h>

#include "engine_harness.h"

namespace gm::test {
namespace {

// Googletest builds a fresh fixture for each test, so each starts with nothing open. The engine
// holds one workbook at a time, which is why tests that need a second one make another
// EngineHarness instead of opening another file in h.
class ObjectModel : public ::testing::Test {
 protected:
  EngineHarness h;
};

// Takes one object of each kind and tries reading, calling and setting the same unknown name. The
// file has to be opened first, because the workbook, the sheet, the range and the window come from
// an open workbook.
TEST_F(ObjectModel, EveryObjectRefusesUnknownMembersWith438) {
  h.openText("data.csv", "a,b\n");
  std::vector<std::pair<std::string, ObjectRef>> objects = {
      {"application", h.excel}, {"Workbooks", h.workbooks()}, {"workbook", h.book()},
      {"worksheet", h.sheet()}, {"range", h.range("A1")},     {"window", h.window()},
  };
  // Named members, not a structured binding: Clang 14 cannot capture one in a lambda.
  for (auto& named : objects) {
    const std::string& label = named.first;
    ObjectRef& object = named.second;
    EXPECT_EQ(errorOf([&] { object->get("Nonsense"); }).number(), 438) << label;
    EXPECT_EQ(errorOf([&] { object->call("Nonsense"); }).number(), 438) << label;
    EXPECT_EQ(errorOf([&] { object->set("Nonsense", true); }).number(), 438) << label;
  }
  // Members that cannot be set.
  EXPECT_EQ(errorOf([&] { h.excel->set("Workbooks", true); }).number(), 438);
  EXPECT_EQ(errorOf([&] { h.range("A1")->set("Row", int16_t{3}); }).number(), 438);
  EXPECT_EQ(errorOf([&] { h.excel->get("Nonsense"); }).description(),
            "オブジェクトは、このプロパティまたはメソッドをサポートしていません。");
}

TEST_F(ObjectModel, ArgumentsAreCheckedByNameAndKind) {
  h.openText("data.csv", "a\n");
  // Each case wraps its call in a function, so building the table calls nothing; the loop at the
  // end runs each one through errorOf and compares the number of the error it threw.
  struct Case {
    const char* label;
    std::function<void()> call;
    // 448 is a named argument the member does not take, 449 a required one left out, 13 a value of
    // the wrong kind, 450 too many positional arguments, and 1004 a value of the right kind that
    // names no place on the sheet.
    int32_t number;
  } cases[] = {
      {"unknown named argument",
       [&] {
         h.range("A:A")->call("Insert", {{"Direction", int16_t{-4161}}});
       },
       448},
      {"argument of another member",
       [&] {
         h.book()->call("SaveAs", {{"FileName", "x.xls"}, {"Password", "p"}});
       },
       448},
      {"OpenText argument the engine does not take",
       [&] {
         h.workbooks()->call("OpenText", {{"FileName", "data.csv"}, {"Origin", int16_t{932}}});
       },
       448},
      {"missing FileName",
       [&] {
         h.book()->call("SaveAs", {{"FileFormat", int16_t{-4143}}});
       },
       449},
      {"missing Filename of OpenText",
       [&] {
         h.workbooks()->call("OpenText", {{"Comma", true}});
       },
       449},
      {"SpecialCells without Type", [&] { getObject(*h.excel, "Cells")->get("SpecialCells"); }, 449},
      {"Range without an address", [&] { h.excel->get("Range"); }, 449},
      {"Visible as text", [&] { h.excel->set("Visible", "yes"); }, 13},
      {"Shift as text",
       [&] {
         h.range("A:A")->call("Insert", {{"Shift", "right"}});
       },
       13},
      {"Name as a number", [&] { h.sheet()->set("Name", int16_t{1}); }, 13},
      {"Range address as a number", [&] { h.excel->get("Range", {int16_t{1}}); }, 13},
      {"FieldInfo not an array",
       [&] {
         h.workbooks()->call("OpenText", {{"FileName", "data.csv"}, {"FieldInfo", int16_t{2}}});
       },
       13},
      {"too many positional arguments",
       [&] {
         h.excel->get("Workbooks", {int16_t{1}, int16_t{1}});
       },
       450},
      {"bad address", [&] { h.excel->get("Range", {Variant("A0")}); }, 1004},
      {"cell off the sheet",
       [&] {
         // One row past the last, 65536. The row has to be an int32_t, since 65537 does not fit
         // the int16_t used for the column.
         h.excel->get("Cells", {int32_t{65537}, int16_t{1}});
       },
       1004},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.call).number(), c.number) << c.label;
}

TEST_F(ObjectModel, NamesIgnoreLetterCase) {
  h.openText("data.csv", "a\n");
  EXPECT_EQ(getObject(*h.excel, "workbooks")->get("COUNT").int32(), 1);
  // Member, argument name and address are all in lower case here. The insert moves the only cell
  // from column 1 to column 2, which the last cell's Column confirms below.
  h.range("a:a")->call("insert", {{"shift", int16_t{-4161}}});
  EXPECT_EQ(h.lastRow(), 1);
  EXPECT_EQ(getObject(*h.excel, "Cells")->get("SpecialCells", {int16_t{11}}).object()->get("Column").int32(), 2);
}

TEST_F(ObjectModel, CellsAndRangeAddressTheSheet) {
  h.openText("data.csv", "a\n");
  auto address = [&](ObjectRef range) { return range->get("Address").text(); };
  EXPECT_EQ(address(getObject(*h.excel, "Cells")), "A1:IV65536");
  EXPECT_EQ(address(getObject(*h.excel, "Cells", {int16_t{2}, int16_t{3}})), "C2");
  EXPECT_EQ(address(getObject(*h.sheet(), "Cells", {int32_t{65536}, Variant("IV")})), "IV65536");
  // A single index runs along the 256 columns of a row before it goes to the next: 256 is IV1, so
  // 257 is the first cell of row 2.
  EXPECT_EQ(address(getObject(*h.excel, "Cells", {int32_t{257}})), "A2");  // counted row by row
  // Two corners may come in any order and span the rectangle between them: B2 and A5 cover columns
  // A to B and rows 2 to 5. The next check gives one corner as a range object, Cells(3, 3), that
  // is C3.
  EXPECT_EQ(address(getObject(*h.excel, "Range", {Variant("B2"), Variant("A5")})), "A2:B5");
  EXPECT_EQ(address(getObject(*h.excel, "Range",
                              {Variant(getObject(*h.excel, "Cells", {int16_t{3}, int16_t{3}})), Variant("A1")})),
            "A1:C3");
  // EntireColumn keeps the range's columns C to D and stretches its rows to the whole sheet;
  // EntireRow does the reverse with rows 3 to 4.
  EXPECT_EQ(address(getObject(*h.range("C3:D4"), "EntireColumn")), "C1:D65536");
  EXPECT_EQ(address(getObject(*h.range("C3:D4"), "EntireRow")), "A3:IV4");
  // Indexes count from 1, so 0 is refused and does not fall back to the first cell.
  EXPECT_EQ(errorOf([&] { getObject(*h.excel, "Cells", {int32_t{0}}); }).number(), 1004);
}

TEST_F(ObjectModel, IndexesOutOfRangeGive9) {
  EXPECT_EQ(errorOf([&] { h.excel->get("Workbooks", {int16_t{1}}); }).number(), 9);  // nothing open yet
  h.openText("data.csv", "a\n");
  EXPECT_EQ(errorOf([&] { h.excel->get("Workbooks", {int16_t{2}}); }).number(), 9);
  EXPECT_EQ(errorOf([&] { h.excel->get("Workbooks", {int16_t{0}}); }).number(), 9);
  // A workbook here has one sheet, so index 2 is already out of range; an unknown name gives the
  // same error as an index.
  EXPECT_EQ(errorOf([&] { h.book()->get("Worksheets", {int16_t{2}}); }).number(), 9);
  EXPECT_EQ(errorOf([&] { h.book()->get("Worksheets", {Variant("Sheet9")}); }).number(), 9);
  // By name, as Excel allows.
  EXPECT_EQ(getObject(*h.excel, "Workbooks", {Variant("DATA.csv")})->get("Name").text(), "data.csv");
  EXPECT_EQ(getObject(*h.book(), "Worksheets", {Variant("data")})->get("Name").text(), "data");
}

TEST_F(ObjectModel, OnlyOneWorkbookOpensAndAFailedImportLeavesNone) {
  // This importer stores one cell and then fails, so the error strikes a workbook that already has
  // data. A Count of 0 afterwards shows that the half-filled workbook was dropped.
  h.importer = [](const std::string& path, const engine::TextImportOptions&,
                  engine::CellSink& sink) -> engine::TextImportReport {
    sink.onCell(0, 0, "half");
    throw Error(1004, "'" + path + "' が見つかりません。");
  };
  EXPECT_EQ(errorOf([&] { h.openTextFile("missing.csv"); }).number(), 1004);
  EXPECT_EQ(h.workbooks()->get("Count").int32(), 0);
  EXPECT_EQ(errorOf([&] { getObject(*h.excel, "Cells"); }).number(), 1004);

  // Puts a working importer back. That the next open succeeds shows that the failed one does not
  // count against the limit of one workbook.
  h.importer = [](const std::string& p, const engine::TextImportOptions&, engine::CellSink& s) {
    return importSimpleCsv(p, s);
  };
  h.openText("data.csv", "a\n");
  EXPECT_EQ(errorOf([&] { h.openText("other.csv", "b\n"); }).number(), 1004);
  // The refused second open leaves the first workbook in place under its own name.
  EXPECT_EQ(h.book()->get("Name").text(), "data.csv");
}

TEST_F(ObjectModel, OpenTextPassesTheImportItsOptions) {
  h.dir.write("fixed.txt", "abcdefgh\n");
  VariantArray table;
  // FieldInfo is an array of pairs, a field's start and its column format. The starts 0, 4 and 10
  // must reach the importer as fieldStarts in the same order, even though 10 lies beyond the eight
  // characters of the line.
  for (int16_t start : {0, 4, 10}) table.push_back(Variant(VariantArray{Variant(start), Variant(int16_t{2})}));
  h.workbooks()->call("OpenText", {{"FileName", "fixed.txt"},
                                   {"DataType", int16_t{2}},
                                   {"TextQualifier", int16_t{1}},
                                   {"Comma", false},
                                   {"Tab", false},
                                   {"FieldInfo", Variant(table)}});
  // Stops the test here if the importer did not run exactly once, since the checks below index the
  // first entry.
  ASSERT_EQ(h.importOptions.size(), 1u);
  EXPECT_TRUE(h.importOptions[0].fixedWidth);
  EXPECT_TRUE(h.importOptions[0].doubleQuoteQualifier);
  EXPECT_EQ(h.importOptions[0].fieldStarts, (std::vector<int32_t>{0, 4, 10}));
  EXPECT_EQ(h.importPaths[0], h.dir / "fixed.txt");  // a relative name is taken from the current folder

  // What the engine does not do is refused before anything is read.
  EngineHarness other;
  // The file exists, so a 1004 below cannot come from a missing one. The separate harness starts
  // with an empty importPaths, which must still be empty after the refusals.
  other.dir.write("d.csv", "a\n");
  struct Case {
    const char* label;
    NamedArgs args;
  } refused[] = {
      {"general column format", {{"FileName", "d.csv"}, {"FieldInfo", EngineHarness::fieldInfo(1)}}},
      {"data type 3", {{"FileName", "d.csv"}, {"DataType", int16_t{3}}}},
      {"single-quote qualifier", {{"FileName", "d.csv"}, {"TextQualifier", int16_t{2}}}},
  };
  for (const Case& c : refused)
    EXPECT_EQ(errorOf([&] { other.workbooks()->call("OpenText", c.args); }).number(), 1004) << c.label;
  EXPECT_TRUE(other.importPaths.empty());
}

TEST_F(ObjectModel, DefaultSheetNameIsTheFileNameWithoutExtension) {
  // Only the last extension is dropped, so list.2024.txt keeps its first dot. Each forbidden
  // character becomes one underscore: in a[1]:b the closing bracket and the colon give two in a
  // row. The 40 digits are cut to 31, and a name with nothing before the extension falls back to
  // Sheet1.
  struct Case {
    const char* file;
    const char* sheet;
  } cases[] = {
      {"売上データ.csv", "売上データ"},
      {"list.2024.txt", "list.2024"},
      {"noext", "noext"},
      {"a[1]:b.csv", "a_1__b"},  // characters a sheet name may not hold
      {"tab\there.csv", "tab_here"},
      {"0123456789012345678901234567890123456789.csv", "0123456789012345678901234567890"},
      {".csv", "Sheet1"},
  };
  for (const Case& c : cases) {
    // A new harness for each file, because a second OpenText in the same one would be refused.
    EngineHarness e;
    e.openText(c.file, "x\n");
    EXPECT_EQ(e.sheet()->get("Name").text(), c.sheet) << c.file;
  }
}

TEST_F(ObjectModel, SheetNamesFollowExcelsRules) {
  h.openText("data.csv", "a\n");
  // The last name has 32 characters, one over the limit. An apostrophe is refused at the ends of a
  // name but accepted inside it, as "it's" below shows.
  for (const char* bad : {"", "a:b", "a\\b", "a/b", "a?b", "a*b", "[a", "b]", "'quoted'", "history", "tab\there",
                          "01234567890123456789012345678901"}) {
    Error e = errorOf([&] { h.sheet()->set("Name", Variant(bad)); });
    EXPECT_EQ(e.number(), 1004) << bad;
    // A refused name must leave the old one in place, so the sheet is still "data" after each
    // attempt.
    EXPECT_EQ(h.sheet()->get("Name").text(), "data") << bad;
  }
  for (const char* good : {"Sheet1", "0123456789012345678901234567890", "売上（２０２４年）", "it's", "a b"}) {
    h.sheet()->set("Name", Variant(good));
    EXPECT_EQ(h.sheet()->get("Name").text(), good);
  }
  // 31 characters of three bytes each: the limit counts characters.
  std::string wide;
  for (int i = 0; i < 31; ++i) wide += "あ";
  h.sheet()->set("Name", Variant(wide));
  EXPECT_EQ(errorOf([&] { h.sheet()->set("Name", Variant(wide + "あ")); }).number(), 1004);
}

TEST_F(ObjectModel, InsertShiftsTheDataAndLastRowFollows) {
  h.openText("data.csv", "a,b\nc\n");
  EXPECT_EQ(h.lastRow(), 2);
  // Three columns and two rows go in front, so "a" moves from row 0, column 0 to row 2, column 3.
  // savedText counts from 0, while lastRow counts from 1: two used rows and two inserted ones give
  // 4.
  for (int i = 0; i < 3; ++i) h.range("A:A")->call("Insert", {{"Shift", int16_t{-4161}}});
  for (int i = 0; i < 2; ++i) h.range("1:1")->call("Insert", {{"Shift", int16_t{-4121}}});
  EXPECT_EQ(h.lastRow(), 4);
  h.saveAs("out.xls");
  EXPECT_EQ(h.savedText(2, 3), "a");
  EXPECT_EQ(h.savedText(2, 4), "b");
  EXPECT_EQ(h.savedText(3, 3), "c");
  EXPECT_EQ(h.savedText(0, 0), "");
  // Several at once, without Shift: whole columns go right, whole rows down.
  h.range("A:B")->call("Insert");
  // Two more columns and three more rows on top of the earlier shift take "a" from (2, 3) to (5,
  // 5), and the last row from 4 to 7.
  h.range("1:3")->call("Insert");
  EXPECT_EQ(h.lastRow(), 7);
  h.saveAs("out.xls");
  EXPECT_EQ(h.savedText(5, 5), "a");
}

TEST_F(ObjectModel, InsertThatWouldPushCellsOffTheSheetIsRefusedAndChangesNothing) {
  // The third argument is the first row used, counted from 0. Each generated cell holds its own
  // original row and column as text, so a saved value tells where the cell started.
  h.openGenerated(2, 1, 65534);  // rows 65535 and 65536 used
  Error e = errorOf([&] { h.range("1:1")->call("Insert", {{"Shift", int16_t{-4121}}}); });
  EXPECT_EQ(e.number(), 1004);
  EXPECT_EQ(e.description(), "データが失われないように、空白でないセルをワークシートの外へ押し出す挿入はできません。");
  EXPECT_EQ(h.lastRow(), 65536);

  // The export's way out: empty row 65536, then one row fits.
  h.range("65536:65536")->call("ClearContents");
  EXPECT_EQ(h.lastRow(), 65535);
  h.range("1:1")->call("Insert", {{"Shift", int16_t{-4121}}});
  EXPECT_EQ(h.lastRow(), 65536);
  h.saveAs("out.xls");
  // The cell that began in row 65534, counted from 0, now sits in 65535, the sheet's last row; its
  // text still names the old place.
  EXPECT_EQ(h.savedText(65535, 0), "65534,0");

  EngineHarness wide;
  // One row filled across all 256 columns, so even a single inserted column would push a cell off.
  // Both ends are checked after the save to show that nothing moved.
  wide.openGenerated(1, 256);
  EXPECT_EQ(errorOf([&] { wide.range("A:A")->call("Insert", {{"Shift", int16_t{-4161}}}); }).number(), 1004);
  wide.saveAs("out.xls");
  EXPECT_EQ(wide.savedText(0, 0), "0,0");
  EXPECT_EQ(wide.savedText(0, 255), "0,255");
}

TEST_F(ObjectModel, InsertOnlyInFrontOfTheSheet) {
  h.openText("data.csv", "a\n");
  // An insert needs whole columns from A or whole rows from 1, with the shift that matches. The
  // cases break this one by one: not the first column, not the first row, a single cell, each
  // shift with the wrong kind of range, and a shift value that is neither.
  struct Case {
    const char* address;
    int16_t shift;
  } refused[] = {{"B:B", -4161}, {"2:2", -4121}, {"A1", -4161}, {"A:A", -4121}, {"1:1", -4161}, {"A:A", 1}};
  for (const Case& c : refused)
    EXPECT_EQ(errorOf([&] { h.range(c.address)->call("Insert", {{"Shift", c.shift}}); }).number(), 1004) << c.address;
  EXPECT_EQ(h.lastRow(), 1);
}

TEST_F(ObjectModel, ManyInsertsAsTheExportMakesThemMoveNoStoredCell) {
  // A start row of 30000 is 30000 calls of one row each. Their cost must not
  // grow with the data: the sheet only moves its origin, so every stored row
  // keeps its cells where they are and the block of stored rows slides down
  // whole. A copy or shift of the cells shows as a changed address or a block
  // that grew or stayed put.
  struct Storage {
    int32_t first = 0, end = 0;
    std::vector<const uint32_t*> rows;  // each stored row's cells
  } live;
  // Runs at each save and overwrites live with that moment's storage, so a save before the inserts
  // and one after give the two snapshots to compare.
  h.atSave = [&](const model::Workbook& workbook) {
    const model::Sheet& sheet = workbook.sheets.front();
    live = {sheet.firstStoredRow(), sheet.endStoredRow(), {}};
    for (int32_t r = live.first; r < live.end; ++r) live.rows.push_back(sheet.rowCells(r).cells);
  };
  h.openGenerated(2000, 3);
  h.saveAs("before.xls");
  const Storage before = live;
  // Ensures that the first snapshot really holds the generated rows; two empty lists would compare
  // equal and prove nothing.
  ASSERT_EQ(before.rows.size(), 2000u);

  for (int i = 0; i < 30000; ++i) h.range("1:1")->call("Insert", {{"Shift", int16_t{-4121}}});
  EXPECT_EQ(h.lastRow(), 32000);
  h.saveAs("out.xls");
  EXPECT_EQ(live.first, before.first + 30000);
  EXPECT_EQ(live.end, before.end + 30000);
  // Compares the addresses of the rows' cells, not their contents; the texts are checked through
  // savedText below.
  EXPECT_EQ(live.rows, before.rows);
  EXPECT_EQ(h.savedText(29999, 0), "");
  EXPECT_EQ(h.savedText(30000, 0), "0,0");
  EXPECT_EQ(h.savedText(31999, 2), "1999,2");
}

TEST_F(ObjectModel, SpecialCellsLastCellAndClearContents) {
  h.openText("empty.csv", "");
  EXPECT_EQ(h.lastRow(), 1);  // an empty sheet answers row 1
  EXPECT_EQ(errorOf([&] { getObject(*h.excel, "Cells")->get("SpecialCells", {int16_t{2}}); }).number(), 1004);

  EngineHarness e;
  // The last cell joins the last used row with the last used column, and may itself be empty: "e"
  // in A4 gives row 4 and "d" in D3 gives column D, hence D4.
  e.openText("data.csv", "a,b,c\n\n,,,d\ne\n");
  ObjectRef last = getObject(*getObject(*e.excel, "Cells"), "SpecialCells", {int16_t{11}});
  EXPECT_EQ(last->get("Address").text(), "D4");
  // Clears b, c and d and leaves only A1 and A4, so the last cell must shrink to A4: it follows
  // the cells that still have text, not the largest extent reached.
  e.range("B1:D3")->call("ClearContents");
  EXPECT_EQ(getObject(*getObject(*e.excel, "Cells"), "SpecialCells", {int16_t{11}})->get("Address").text(), "A4");
  e.saveAs("out.xls");
  EXPECT_EQ(e.savedText(0, 0), "a");
  EXPECT_EQ(e.savedText(0, 1), "");
  EXPECT_EQ(e.savedText(2, 3), "");
  EXPECT_EQ(e.savedText(3, 0), "e");
  getObject(*e.excel, "Cells")->call("ClearContents");
  EXPECT_EQ(e.lastRow(), 1);
}

TEST_F(ObjectModel, ShapingAsTheExportDoesIt) {
  h.openText("data.csv", "a,b\n");
  // Selects all cells, then A1 alone after the AutoFit. The later selection replaces the earlier
  // one, so the saved sheet has row 0, column 0 selected.
  getObject(*h.excel, "Cells")->call("Select");
  getObject(*getObject(*h.excel, "Cells"), "EntireColumn")->call("AutoFit");
  getObject(*h.excel, "Range", {Variant("A1")})->call("Select");
  h.range("A1:Z65536")->call("AutoFilter");
  h.excel->set("Visible", true);
  h.sheet()->call("Activate");
  // The split is set before FreezePanes because freezing checks it: no column and one row is the
  // form the engine accepts.
  h.window()->set("SplitColumn", int16_t{0});
  h.window()->set("SplitRow", int16_t{1});
  h.window()->set("FreezePanes", true);
  h.sheet()->set("Name", "Sheet1");
  h.saveAs("out.xls");

  const model::Sheet& s = h.saved->sheets.front();
  EXPECT_EQ(s.name, "Sheet1");
  // Stops here if no filter was saved, as the next lines read through it. Its bounds count from 0
  // and include the last row and column, so A1:Z65536 is rows 0 to 65535 and columns 0 to 25.
  ASSERT_TRUE(s.autoFilter);
  EXPECT_EQ(s.autoFilter->firstRow, 0);
  EXPECT_EQ(s.autoFilter->lastRow, 65535);
  EXPECT_EQ(s.autoFilter->firstCol, 0);
  EXPECT_EQ(s.autoFilter->lastCol, 25);
  EXPECT_TRUE(s.frozenTopRow);
  EXPECT_EQ(s.selectedRow, 0);
  EXPECT_EQ(s.selectedCol, 0);
  EXPECT_TRUE(h.excel->get("Visible").boolean());
  EXPECT_EQ(h.window()->get("SplitRow").int32(), 1);

  // AutoFilter without arguments switches the arrows off again.
  h.range("A1:Z65536")->call("AutoFilter");
  h.window()->set("FreezePanes", false);
  h.saveAs("out.xls");
  // Reads the second save through h.saved again, since s was taken from the workbook of the first
  // one.
  EXPECT_FALSE(h.saved->sheets.front().autoFilter);
  EXPECT_FALSE(h.saved->sheets.front().frozenTopRow);
}

TEST_F(ObjectModel, FreezingOtherThanTheFirstRowIsRefused) {
  h.openText("data.csv", "a\n");
  // A split of two rows is accepted when set; the refusal comes only at the freeze, which leaves
  // FreezePanes off.
  h.window()->set("SplitRow", int16_t{2});
  EXPECT_EQ(errorOf([&] { h.window()->set("FreezePanes", true); }).number(), 1004);
  EXPECT_FALSE(h.window()->get("FreezePanes").boolean());
  h.window()->set("SplitRow", int16_t{1});
  h.window()->set("FreezePanes", true);
  // With the panes frozen, a split that could not be frozen is refused at once, and the old value
  // 0 stays.
  EXPECT_EQ(errorOf([&] { h.window()->set("SplitColumn", int16_t{3}); }).number(), 1004);
  EXPECT_EQ(h.window()->get("SplitColumn").int32(), 0);
  EXPECT_EQ(errorOf([&] { h.window()->set("SplitRow", int32_t{70000}); }).number(), 1004);
}

}  // namespace
}  // namespace gm::test
