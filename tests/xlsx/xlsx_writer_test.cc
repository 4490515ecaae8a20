// The .xlsx writer: what each part of the file holds, the refusals before any
// file exists, and the replacement of the target only by a complete file.
#include "xlsx/xlsx_writer.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "base/error.h"
#include "environment_set_to.h"
#include "model/sheet_builder.h"
#include "support/cell_text_reading.h"
#include "support/faulty_file_system.h"
#include "support/file_permissions.h"
#include "support/temp_dir.h"
#include "xlsx/cell_text.h"
#include "xlsx/creation_time.h"
#include "zip_reader.h"

namespace gm::xlsx {
namespace {

using test::addSheet;
using test::TempDir;

// The parts of the file saved at `path`, or the reason it could not be read.
test::ZipFile partsOf(const std::string& path) { return test::readZip(TempDir::read(path)); }

size_t countOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

void expectHas(const std::string& part, const std::string& what) {
  EXPECT_NE(part.find(what), std::string::npos) << "missing " << what << " in\n" << part.substr(0, 4000);
}

// Two sheets of the .xlsx size: a frozen, filtered, widened one, and the
// active one with a cell in the last row and column.
model::Workbook featureBook() {
  model::Workbook wb;
  model::Sheet& s = addSheet(wb, "売上", {{0, 0, "コード"}, {0, 2, "00123"}, {2, 1, "_x0041_"}, {70000, 300, "far"}},
                             model::kXlsxSheet);
  s.frozenTopRow = true;
  s.autoFilter = model::CellRange{0, 1048575, 0, 25};
  s.columnWidths[0] = s.columnWidths[1] = 2272;  // one run: 71 pixels
  s.columnWidths[5] = 5344;                      // 167 pixels
  s.columnWidths[16383] = 224;                   // 7 pixels
  addSheet(wb, "Sheet (2)", {{1048575, 16383, "last"}}, model::kXlsxSheet);
  wb.activeSheet = 1;
  return wb;
}

TEST(XlsxWriter, ThePartsHoldTheCellsAsTextAndTheShaping) {
  TempDir dir;
  constexpr UnixSeconds kCreated = 1798201800;  // 2026-12-25 12:30:00 UTC
  saveXlsxAtomically(featureBook(), dir / "out.xlsx", nativeFileSystem(), FileAccess::kUsual, kCreated);
  test::ZipFile zip = partsOf(dir / "out.xlsx");
  ASSERT_EQ(zip.error, "");
  std::vector<std::string> names;
  for (const test::ZipMember& m : zip.entries) {
    names.push_back(m.name);
    EXPECT_EQ(m.method, 8) << m.name;
    EXPECT_EQ(m.dosTime, 0x5D9963C0u) << m.name << ": the creation time, in UTC";
    EXPECT_FALSE(m.localZip64 || m.centralZip64) << m.name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels", "docProps/app.xml",
                                             "docProps/core.xml", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                             "xl/styles.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"}));
  expectHas(zip.members["docProps/core.xml"],
            "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2026-12-25T12:30:00Z</dcterms:created>");
  expectHas(zip.members["docProps/app.xml"],
            "<TitlesOfParts><vt:vector size=\"2\" baseType=\"lpstr\"><vt:lpstr>売上</vt:lpstr><vt:lpstr>Sheet (2)"
            "</vt:lpstr></vt:vector></TitlesOfParts>");
  for (const char* part :
       {"/xl/workbook.xml", "/xl/styles.xml", "/xl/worksheets/sheet1.xml", "/xl/worksheets/sheet2.xml"})
    expectHas(zip.members["[Content_Types].xml"], std::string("<Override PartName=\"") + part + "\"");
  const std::string& sheet1 = zip.members["xl/worksheets/sheet1.xml"];
  const std::string& sheet2 = zip.members["xl/worksheets/sheet2.xml"];
  const std::string& styles = zip.members["xl/styles.xml"];
  const std::string& workbook = zip.members["xl/workbook.xml"];

  // Every cell an inline text in style 1: the text format 49 in the .xls font.
  expectHas(sheet1, "<c r=\"A1\" s=\"1\" t=\"inlineStr\"><is><t>コード</t></is></c>");
  expectHas(sheet1, "<c r=\"C1\" s=\"1\" t=\"inlineStr\"><is><t>00123</t></is></c>");
  expectHas(sheet1, "<c r=\"B3\" s=\"1\" t=\"inlineStr\"><is><t>_x005F_x0041_</t></is></c>");
  expectHas(sheet1, "<row r=\"70001\"><c r=\"KO70001\" s=\"1\" t=\"inlineStr\"><is><t>far</t></is></c></row>");
  expectHas(sheet2, "<c r=\"XFD1048576\" s=\"1\" t=\"inlineStr\"><is><t>last</t></is></c>");
  for (const std::string* part : {&sheet1, &sheet2})
    EXPECT_EQ(countOf(*part, "<c "), countOf(*part, " s=\"1\" t=\"inlineStr\">"));
  expectHas(styles, "<xf numFmtId=\"49\" fontId=\"1\"");
  expectHas(styles, "<font><sz val=\"11\"/><name val=\"ＭＳ Ｐゴシック\"/><family val=\"3\"/></font>");
  // The default font, whose digits are the widths' unit.
  expectHas(styles, "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/>");

  // Widths: the pixels of the model's width, in characters of 7 pixels.
  expectHas(sheet1,
            "<cols><col min=\"1\" max=\"2\" width=\"10.140625\" customWidth=\"1\"/>"
            "<col min=\"6\" max=\"6\" width=\"23.85546875\" customWidth=\"1\"/>"
            "<col min=\"16384\" max=\"16384\" width=\"1\" customWidth=\"1\"/></cols>");
  expectHas(sheet1, "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>");
  expectHas(sheet1, "<autoFilter ref=\"A1:Z1048576\"/>");
  // The used range takes in the filter's last cell, as libxlsxwriter had it.
  expectHas(sheet1, "<dimension ref=\"A1:KO1048576\"/>");
  expectHas(sheet2, "<dimension ref=\"XFD1048576\"/>");
  expectHas(workbook,
            "<definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"0\" hidden=\"1\">'売上'!$A$1:$Z$1048576");
  expectHas(workbook, "<sheet name=\"売上\" sheetId=\"1\"");
  expectHas(workbook, "<sheet name=\"Sheet (2)\" sheetId=\"2\"");
  expectHas(workbook, "activeTab=\"1\"");
  expectHas(sheet2, "<sheetView tabSelected=\"1\"");
  EXPECT_EQ(sheet2.find("<pane"), std::string::npos);
  EXPECT_EQ(sheet2.find("<autoFilter"), std::string::npos);
  EXPECT_EQ(sheet2.find("<cols>"), std::string::npos);
}

// The widths libxlsxwriter's rounding gives (to 1/256 of a 7-pixel digit),
// the default 64 pixels without customWidth as it wrote them, and no
// column wider than Excel's 255 characters.
TEST(XlsxWriter, ColumnWidthsInCharactersOfTheDefaultFont) {
  model::Workbook wb;
  model::Sheet& s = addSheet(wb, "s", {{0, 0, "a"}}, model::kXlsxSheet);
  s.columnWidths[0] = 0;
  s.columnWidths[1] = 384;        // 12 pixels
  s.columnWidths[2] = 2048;       // 64
  s.columnWidths[3] = 255 * 256;  // 2040
  TempDir dir;
  saveXlsxAtomically(wb, dir / "out.xlsx");
  expectHas(partsOf(dir / "out.xlsx").members["xl/worksheets/sheet1.xml"],
            "<cols><col min=\"1\" max=\"1\" width=\"0\" customWidth=\"1\"/>"
            "<col min=\"2\" max=\"2\" width=\"1.7109375\" customWidth=\"1\"/>"
            "<col min=\"3\" max=\"3\" width=\"9.140625\"/>"
            "<col min=\"4\" max=\"4\" width=\"255\" customWidth=\"1\"/></cols>");
}

TEST(XlsxWriter, AModelTheFormatCannotHoldIsRefusedBeforeAnyFileExists) {
  std::string tooLong(32768, 'x');
  struct Case {
    const char* label;
    std::function<void(model::Workbook&)> arrange;
    std::string says;
  } cases[] = {
      {"no sheet", [](model::Workbook& wb) { wb.sheets.clear(); }, "ブックには少なくとも 1 つのシートが必要です。"},
      {"bad sheet name", [](model::Workbook& wb) { wb.sheets[0].name = "a:b"; },
       "シート名「a:b」に、シート名に使用できない文字 (: \\ / ? * [ ] または制御文字) が含まれています。"},
      {"filter off the sheet",
       [](model::Workbook& wb) {
         wb.sheets[0].autoFilter = model::CellRange{0, 1048576, 0, 1};
       },
       "シート「s」のオートフィルターの範囲が正しくありません。"},
      {"selection off the sheet", [](model::Workbook& wb) { wb.sheets[0].selectedCol = 16384; },
       "シート「s」の選択されたセルがワークシートの範囲外です。"},
      {"text over 32767 characters",
       [&](model::Workbook& wb) { wb.sheets[0].setCell(1, 0, wb.strings.intern(tooLong)); },
       "セルの文字列が 32767 文字を超えています。"},
      {"width over 255 characters", [](model::Workbook& wb) { wb.sheets[0].columnWidths[2] = 255 * 256 + 1; },
       "シート「s」に、幅が 255 文字を超える列があります。"},
  };
  for (const Case& c : cases) {
    model::Workbook wb;
    addSheet(wb, "s", {{0, 0, "a"}}, model::kXlsxSheet);
    c.arrange(wb);
    TempDir dir;
    Error e(0, "");
    try {
      saveXlsxAtomically(wb, dir / "out.xlsx");
    } catch (const Error& error) {
      e = error;
    }
    EXPECT_EQ(e.number(), 1004) << c.label;
    EXPECT_EQ(e.description(), c.says) << c.label;
    EXPECT_TRUE(TempDir::entriesOf(dir.path()).empty()) << c.label;
  }
}

// The text inside the <t> of the cell `ref`, XML's escapes undone; "?" and
// the markup when there is none or an escape libxlsxwriter did not write.
std::string cellTextOf(const std::string& sheet, const std::string& ref) {
  size_t cell = sheet.find("<c r=\"" + ref + "\"");
  size_t open = sheet.find("<t", cell), start = sheet.find('>', open) + 1, end = sheet.find("</t>", start);
  if (cell == std::string::npos || open == std::string::npos || end == std::string::npos) return "?" + ref;
  std::string text;
  for (size_t i = start; i < end; ++i) {
    if (sheet[i] != '&') {
      text += sheet[i];
      continue;
    }
    size_t semicolon = sheet.find(';', i);
    std::string entity = sheet.substr(i, semicolon + 1 - i);
    if (entity == "&amp;")
      text += '&';
    else if (entity == "&lt;")
      text += '<';
    else if (entity == "&gt;")
      text += '>';
    else
      return "?" + sheet.substr(start, end - start);
    i = semicolon;
  }
  return text;
}

// The file holds what the escapes' tests take libxlsxwriter to have written
// (its control character escapes on top of escapeCellText's), blanks at a
// text's ends kept, and a reader takes every text back from it.
TEST(XlsxWriter, TheFileHoldsTheEscapesTheTestsReadBack) {
  using namespace std::string_literals;
  std::string everyAscii;
  for (int b = 1; b < 0x80; ++b) everyAscii += static_cast<char>(b);
  const std::vector<std::string> texts = {
      everyAscii,           "_x0041\0"s,        "_x0041\x01", "_x1\r",   "a&<>_x0041_b", "\xEF\xBF\xBF",
      "_x0041\xEF\xBF\xBE", "コード\t_x00e9\n", " lead",      "trail\t", "\nboth ",      "\x01 not a blank at its end",
  };
  model::Workbook wb;
  model::Sheet& s = addSheet(wb, "s", {}, model::kXlsxSheet);
  for (size_t i = 0; i < texts.size(); ++i) s.setCell(static_cast<int32_t>(i), 0, wb.strings.intern(texts[i]));
  TempDir dir;
  saveXlsxAtomically(wb, dir / "out.xlsx");
  test::ZipFile zip = partsOf(dir / "out.xlsx");
  ASSERT_EQ(zip.error, "");
  std::string escaped;
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string xml = cellTextOf(zip.members["xl/worksheets/sheet1.xml"], "A" + std::to_string(i + 1));
    escapeCellText(texts[i], escaped);
    EXPECT_EQ(xml, test::libraryControlEscapes(escaped)) << i;
    EXPECT_EQ(test::readEscapes(xml, test::EscapeDigits::kFour), texts[i]) << i;
  }
  const std::string& sheet = zip.members["xl/worksheets/sheet1.xml"];
  expectHas(sheet, "<c r=\"A9\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> lead</t>");
  expectHas(sheet, "<c r=\"A10\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">trail\t</t>");
  expectHas(sheet, "<c r=\"A11\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">\nboth </t>");
  expectHas(sheet, "<c r=\"A12\" s=\"1\" t=\"inlineStr\"><is><t>_x0001_ not");
}

// A text the model holds (32767 NULs) that the escapes make longer than a
// cell holds: refused while the file is written, which is then removed.
TEST(XlsxWriter, ATextTheEscapesMakeTooLongIsRefusedAndLeavesNothing) {
  model::Workbook wb;
  addSheet(wb, "s", {{0, 0, "a"}, {4, 0, std::string(32767, '\0')}}, model::kXlsxSheet);
  TempDir dir;
  dir.write("out.xlsx", "the old workbook");
  Error e(0, "");
  try {
    saveXlsxAtomically(wb, dir / "out.xlsx");
  } catch (const Error& error) {
    e = error;
  }
  EXPECT_EQ(e.number(), 1004);
  EXPECT_EQ(e.description(),
            "シート「s」のセル (5 行目) の文字列は、Excel ブックに書き込むと 32767 文字を超えるため、保存できません。");
  EXPECT_EQ(TempDir::entriesOf(dir.path()), std::vector<std::string>{"out.xlsx"});
  EXPECT_EQ(TempDir::read(dir / "out.xlsx"), "the old workbook");
}

TEST(XlsxWriter, TheTargetIsReplacedOnlyByTheWholeNewFile) {
  model::Workbook wb;
  addSheet(wb, "s", {{0, 0, "new"}}, model::kXlsxSheet);
  TempDir dir;
  dir.write("out.xlsx", "the old workbook");
  test::FaultyFileSystem refused;
  refused.fail(test::FileOp::kReplace, EACCES);
  EXPECT_THROW(saveXlsxAtomically(wb, dir / "out.xlsx", refused), Error);
  EXPECT_EQ(TempDir::read(dir / "out.xlsx"), "the old workbook");
  EXPECT_EQ(TempDir::entriesOf(dir.path()), std::vector<std::string>{"out.xlsx"});  // no temporary left

  // Owner-only, as the recovery copy asks; the old file replaced whole.
  saveXlsxAtomically(wb, dir / "out.xlsx", nativeFileSystem(), FileAccess::kOwnerOnly);
#ifndef _WIN32
  EXPECT_EQ(test::permissionBitsOf(dir / "out.xlsx"), 0600u);
#endif
  test::ZipFile zip = partsOf(dir / "out.xlsx");
  ASSERT_EQ(zip.error, "");
  expectHas(zip.members["xl/worksheets/sheet1.xml"], "<t>new</t>");
  EXPECT_EQ(TempDir::entriesOf(dir.path()), std::vector<std::string>{"out.xlsx"});
}

// minizip writes the zip out of order (each member's header after the
// member): that may not reach the workbook's folder, which some file
// systems serve badly (fusefat: a write at the end after one within the
// file fails).
TEST(XlsxWriter, TheWorkbooksFolderGetsOneFileWrittenFrontToBack) {
  model::Workbook wb;
  addSheet(wb, "s", {{0, 0, "new"}, {5000, 3, "far"}}, model::kXlsxSheet);
  TempDir dir, tmp;
  dir.write("out.xlsx", "the old workbook");
  {
    test::EnvironmentSetTo tmpdir(test::EnvironmentSetTo::kTemporaryFolder, tmp.path().c_str());
    test::FaultyFileSystem ops;
    saveXlsxAtomically(wb, dir / "out.xlsx", ops);
    const auto inFolder = ops.writtenIn(dir.path());
    ASSERT_EQ(inFolder.size(), 1u);
    EXPECT_EQ(inFolder[0].appended, TempDir::read(dir / "out.xlsx").size());
    EXPECT_EQ(inFolder[0].writesWithin, 0);
    // The zip on its way is a copy of the user's data in a shared folder.
    const auto inTemporaryFolder = ops.writtenIn(tmp.path());
    ASSERT_EQ(inTemporaryFolder.size(), 1u);
    EXPECT_EQ(inTemporaryFolder[0].access, FileAccess::kOwnerOnly);
  }
  ASSERT_EQ(partsOf(dir / "out.xlsx").error, "");
  expectHas(partsOf(dir / "out.xlsx").members["xl/worksheets/sheet1.xml"], "<t>far</t>");
  EXPECT_EQ(TempDir::entriesOf(dir.path()), std::vector<std::string>{"out.xlsx"});
  EXPECT_TRUE(TempDir::entriesOf(tmp.path()).empty());

  // A temporary folder that is not there fails the save before the old
  // workbook is touched.
  {
    test::EnvironmentSetTo tmpdir(test::EnvironmentSetTo::kTemporaryFolder, (tmp / "gone").c_str());
    EXPECT_THROW(saveXlsxAtomically(wb, dir / "out.xlsx"), Error);
  }
  EXPECT_EQ(TempDir::entriesOf(dir.path()), std::vector<std::string>{"out.xlsx"});
  EXPECT_EQ(partsOf(dir / "out.xlsx").error, "");
}

TEST(XlsxWriter, AnXlsSizedModelIsWrittenToo) {
  model::Workbook wb;
  addSheet(wb, "s", {{65535, 255, "x"}});
  TempDir dir;
  saveXlsxAtomically(wb, dir / "small.xlsx");
  test::ZipFile zip = partsOf(dir / "small.xlsx");
  ASSERT_EQ(zip.error, "");
  expectHas(zip.members["xl/worksheets/sheet1.xml"], "<c r=\"IV65536\" s=\"1\" t=\"inlineStr\"><is><t>x</t></is></c>");
}

}  // namespace
}  // namespace gm::xlsx
