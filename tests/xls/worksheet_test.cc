// Whole substreams as readable dumps, and the offsets inside them (BOUNDSHEET,
// INDEX, DBCELL) followed byte by byte.
#include <gtest/gtest.h>

#include "support/little_endian_read.h"
#include "support/record_dump.h"
#include "xls_test_util.h"

namespace gm::xls {

using model::CellRange;
using model::Sheet;
using model::Workbook;
namespace {

using test::addSheet;
using test::dumpOf;
using test::dumpRecords;
using test::readU16;
using test::readU32;
using test::splitSubstreams;

// Start of a sheet's dump up to the default width, for a sheet with one row block and a default
// width of 8. INDEX has a body of 16 bytes plus 4 for each row block, hence 20.
const char kSheetHead[] =
    "BOF(0600,0010) INDEX[20] CALCMODE[2] CALCCOUNT[2] REFMODE[2] ITERATION[2] DELTA[8] SAVERECALC[2] "
    "PRINTHEADERS[2] PRINTGRIDLINES[2] GRIDSET[2] GUTS[8] DEFAULTROWHEIGHT[4] WSBOOL[2] DEFCOLWIDTH(8)";

TEST(Worksheet, CellsGoInRowBlocksWithTextFormat) {
  Workbook wb;
  addSheet(wb, "Sheet1", {{0, 0, "a"}, {0, 1, "b"}, {2, 1, "a"}});
  // DBCELL's numbers are distances in bytes. A ROW takes 20 bytes and a LABELSST 14, so the first
  // ROW lies 2 * 20 + 3 * 14 = 82 bytes back. The first row's cells start 20 after the second ROW,
  // and row 2's first cell lies 2 * 14 = 28 further on. Both "a" cells share string 0, and the
  // upper bounds in DIMENSIONS are exclusive.
  EXPECT_EQ(dumpOf(wb, 1), std::string(kSheetHead) +
                               " DIMENSIONS(0,3,0,2) ROW(0,0,2) ROW(2,1,2) LABELSST(0,0,16,0) LABELSST(0,1,16,1)"
                               " LABELSST(2,1,16,0) DBCELL(82,20,28) WINDOW2(06B6,0,0) SELECTION(3,0,0) EOF");
}

TEST(Worksheet, EmptySheetHasZeroDimensionsAndNoRows) {
  Workbook wb;
  addSheet(wb, "empty", {});
  // Without rows there is no block, so INDEX shrinks to its fixed 16 bytes and no DBCELL follows.
  EXPECT_EQ(dumpOf(wb, 1), std::string(kSheetHead).replace(std::string(kSheetHead).find("INDEX[20]"), 9, "INDEX[16]") +
                               " DIMENSIONS(0,0,0,0) WINDOW2(06B6,0,0) SELECTION(3,0,0) EOF");
}

TEST(Worksheet, WindowSettings) {
  // Freezing adds 0x0108 to the WINDOW2 flags, and an inactive sheet lacks 0x0600. A frozen sheet
  // has two panes, 3 above and 2 below, each with its own SELECTION. The cursor goes to the pane
  // that holds its row and the other pane gets its top left cell; the last number of PANE names
  // the pane with the cursor.
  struct Case {
    const char* label;
    bool frozen;
    int32_t row, col;
    bool active;
    std::string tail;
  } cases[] = {
      {"plain, cursor on C5", false, 4, 2, true, "WINDOW2(06B6,0,0) SELECTION(3,4,2) EOF"},
      {"frozen, cursor below the header", true, 1, 0, true,
       "WINDOW2(07BE,0,0) PANE(0,1,1,0,2) SELECTION(3,0,0) SELECTION(2,1,0) EOF"},
      {"frozen, cursor on the header row", true, 0, 3, true,
       "WINDOW2(07BE,0,0) PANE(0,1,1,0,3) SELECTION(3,0,3) SELECTION(2,1,0) EOF"},
      {"inactive sheet is neither selected nor shown", false, 0, 0, false, "WINDOW2(00B6,0,0) SELECTION(3,0,0) EOF"},
      {"inactive frozen sheet", true, 5, 1, false,
       "WINDOW2(01BE,0,0) PANE(0,1,1,0,2) SELECTION(3,0,0) SELECTION(2,5,1) EOF"},
  };
  for (const Case& c : cases) {
    Workbook wb;
    addSheet(wb, "one", {});
    Sheet& s = addSheet(wb, "two", {});
    s.frozenTopRow = c.frozen;
    s.selectedRow = c.row;
    s.selectedCol = c.col;
    // activeSheet counts sheets from 0, whereas dumpOf counts substreams with the globals as 0.
    // The sheet under test is therefore 1 here and 2 below.
    wb.activeSheet = c.active ? 1 : 0;
    std::string dump = dumpOf(wb, 2);
    EXPECT_EQ(dump.substr(dump.find("WINDOW2")), c.tail) << c.label;
  }
}

TEST(Worksheet, ColumnWidthsMergeEqualNeighbours) {
  Workbook wb;
  Sheet& s = addSheet(wb, "w", {});
  s.defaultColumnWidthChars = 10;
  // Columns 0 and 1 share one COLINFO because they are adjacent and equally wide. Columns 3 to 254
  // have no width of their own, get no record and fall back to the default of 10. Widths count
  // 1/256 of a character, so 65280 is 255 characters.
  s.columnWidths[0] = 3000;
  s.columnWidths[1] = 3000;
  s.columnWidths[2] = 2000;
  s.columnWidths[255] = 65280;
  std::string dump = dumpOf(wb, 1);
  EXPECT_NE(
      dump.find("DEFCOLWIDTH(10) COLINFO(0,1,3000,15,2) COLINFO(2,2,2000,15,2) COLINFO(255,255,65280,15,2) DIMENSIONS"),
      std::string::npos)
      << dump;
}

TEST(Worksheet, AutoFilterWritesInfoNameAndOneDropdownPerColumn) {
  Workbook wb;
  addSheet(wb, "plain", {{0, 0, "x"}});
  Sheet& s = addSheet(wb, "filtered", {{1, 2, "h1"}, {1, 3, "h2"}, {1, 4, "h3"}, {9, 2, "v"}});
  // The order is first row, last row, first column, last column. The three columns 2 to 4 give
  // AUTOFILTERINFO(3) and three drawing and object pairs.
  s.autoFilter = CellRange{1, 9, 2, 4};
  std::string globals = dumpOf(wb, 0);
  EXPECT_NE(globals.find("COUNTRY[4] SUPBOOK[4] EXTERNSHEET[8] NAME(2,13,59,0,1,9,2,4) MSODRAWINGGROUP[90] SST"),
            std::string::npos)
      << globals;
  std::string sheet = dumpOf(wb, 2);
  EXPECT_NE(sheet.find("DEFCOLWIDTH(8) AUTOFILTERINFO(3) DIMENSIONS(1,10,2,5)"), std::string::npos) << sheet;
  // The first MSODRAWING is 80 bytes longer than the others, since it also opens the drawing and
  // its shape group before the first arrow.
  EXPECT_NE(sheet.find("MSODRAWING[176] OBJ[70] MSODRAWING[96] OBJ[70] MSODRAWING[96] OBJ[70] WINDOW2"),
            std::string::npos)
      << sheet;
  // A sheet without a filter gets no drawing, even when another sheet of the workbook has one.
  EXPECT_EQ(dumpOf(wb, 1).find("MSODRAWING"), std::string::npos);
}

// The arrows' anchors: from the header cell to the next one, or to the
// cell's own far edge on the sheet's last column and row.
TEST(Worksheet, DropdownAnchorsStayOnTheSheet) {
  struct Case {
    CellRange filter;
    std::vector<uint16_t> lastAnchor;  // flags col1 dx1 row1 dy1 col2 dx2 row2 dy2
  } cases[] = {
      {{2, 9, 0, 1}, {1, 1, 0, 2, 0, 2, 0, 3, 0}},
      {{65535, 65535, 254, 255}, {1, 255, 0, 65535, 0, 255, 1023, 65535, 255}},
  };
  for (const Case& c : cases) {
    Workbook wb;
    addSheet(wb, "s", {}).autoFilter = c.filter;
    std::string s = test::streamOf(wb);
    // This is the header of a client anchor: type 0xF010 and a length of 18 bytes, the nine 16-bit
    // values read below. rfind takes the last one, the arrow of the filter's last column. The
    // explicit length 8 is needed because the pattern contains zero bytes.
    size_t at = s.rfind(std::string("\x00\x00\x10\xF0\x12\x00\x00\x00", 8));
    ASSERT_NE(at, std::string::npos);
    std::vector<uint16_t> anchor;
    for (int i = 0; i < 9; ++i) anchor.push_back(readU16(s, at + 8 + 2 * i));
    EXPECT_EQ(anchor, c.lastAnchor) << c.filter.firstRow << "," << c.filter.lastCol;
  }
}

// Follows BOUNDSHEET -> BOF, INDEX -> DEFCOLWIDTH and DBCELL, DBCELL -> ROW
// and first cells, on a sheet of 70 used rows (3 blocks) with gaps.
TEST(Worksheet, OffsetsPointWhereTheyShould) {
  Workbook wb;
  addSheet(wb, "first", {{0, 0, "x"}});
  std::vector<test::CellText> cells;
  // Rows 7, 22, 37, 52 and 67 stay empty, which leaves 70 of 75. The first used column moves
  // between 0 and 2, so a ROW that always claimed column 0 would be noticed.
  for (int r = 0; r < 75; ++r)
    if (r % 15 != 7)
      for (int c = r % 3; c < 4; ++c) cells.push_back({r, c, std::to_string(r * 10 + c)});
  addSheet(wb, "second", cells);
  std::string s = test::streamOf(wb);

  // Walks all records of the stream; a BOUNDSHEET body starts with the stream position of its
  // sheet's BOF.
  std::vector<size_t> bofs;
  for (size_t p = 0; p + 4 <= s.size(); p += 4 + readU16(s, p + 2))
    if (readU16(s, p) == 0x0085) bofs.push_back(readU32(s, p + 4));
  ASSERT_EQ(bofs.size(), 2u);
  for (size_t b : bofs) ASSERT_EQ(readU16(s, b), 0x0809u) << b;

  // INDEX follows the BOF, which takes a 4-byte header and 16 bytes of body. Its fields read below
  // are the first used row, the row after the last used one, the position of DEFCOLWIDTH, and then
  // one DBCELL position per block.
  size_t index = bofs[1] + 4 + 16;
  ASSERT_EQ(readU16(s, index), 0x020Bu);
  EXPECT_EQ(readU32(s, index + 8), 0u);
  EXPECT_EQ(readU32(s, index + 12), 75u);
  EXPECT_EQ(readU16(s, readU32(s, index + 16)), 0x0055u) << "DEFCOLWIDTH";
  size_t blocks = (readU16(s, index + 2) - 16) / 4;
  ASSERT_EQ(blocks, 3u);  // 70 rows in blocks of 32
  size_t rowsSeen = 0;
  for (size_t k = 0; k < blocks; ++k) {
    size_t db = readU32(s, index + 20 + 4 * k);
    ASSERT_EQ(readU16(s, db), 0x00D7u) << k;
    size_t rowsInBlock = (readU16(s, db + 2) - 4) / 2;
    // DBCELL stores how far back the block's first ROW lies, so the distance is subtracted.
    size_t firstRow = db - readU32(s, db + 4);
    // The cell offsets form a chain: the first counts from the end of the first ROW, each later
    // one from the first cell of the row before. That is why cell is carried from row to row and
    // not reset.
    size_t cell = firstRow + 20;
    for (size_t i = 0; i < rowsInBlock; ++i) {
      size_t row = firstRow + 20 * i;
      ASSERT_EQ(readU16(s, row), 0x0208u) << k << "/" << i;
      cell += readU16(s, db + 8 + 2 * i);
      ASSERT_EQ(readU16(s, cell), 0x00FDu) << k << "/" << i;
      EXPECT_EQ(readU16(s, cell + 4), readU16(s, row + 4)) << "first cell belongs to its row";
      EXPECT_EQ(readU16(s, cell + 6), readU16(s, row + 6)) << "and is its first column";
    }
    rowsSeen += rowsInBlock;
  }
  EXPECT_EQ(rowsSeen, 70u);
}

TEST(Globals, RecordsInOrder) {
  Workbook wb;
  addSheet(wb, "売上", {{0, 0, "x"}});
  addSheet(wb, "B", {});
  wb.activeSheet = 1;
  std::string stream = test::streamOf(wb);
  // The parts are views into stream, which has to outlive them.
  std::vector<std::string_view> parts = splitSubstreams(stream);
  ASSERT_EQ(parts.size(), 3u);
  std::string xfs, fonts;
  // The XF records are numbered from 0, so the last of the 17 is number 16, the one the text cells
  // refer to.
  for (int i = 0; i < 17; ++i) xfs += "XF[20] ";
  for (int i = 0; i < 4; ++i) fonts += "FONT[32] ";
  // The second sheet starts after the globals and the first sheet; the first starts right where
  // the globals end.
  size_t second = parts[0].size() + parts[1].size();
  EXPECT_EQ(dumpRecords(parts[0]),
            "BOF(0600,0005) INTERFACEHDR[2] MMS[2] INTERFACEEND[0] WRITEACCESS[112] CODEPAGE(1200) DSF[2] TABID[4] "
            "FNGROUPCOUNT[2] WINDOWPROTECT[2] PROTECT[2] PASSWORD[2] PROT4REV[2] PROT4REVPASS[2] WINDOW1[18] "
            "BACKUP[2] HIDEOBJ[2] DATEMODE[2] PRECISION[2] REFRESHALL[2] BOOKBOOL[2] " +
                fonts + xfs + "STYLE[4] USESELFS[2] BOUNDSHEET(" + std::to_string(parts[0].size()) +
                ",売上) BOUNDSHEET(" + std::to_string(second) + ",B) COUNTRY[4] SST(1,1)[12] EXTSST[10] EOF");
  // WINDOW1's active tab.
  size_t w1 = stream.find(std::string("\x3D\x00\x12\x00", 4));
  EXPECT_EQ(readU16(stream, w1 + 4 + 10), 1u);
  // The text XF: font 0, format 49, cell XF under Normal, number format used.
  size_t xf16 = stream.find(std::string("\x00\x00\x31\x00\x01\x00\x20\x00\x00\x04", 10));
  EXPECT_NE(xf16, std::string::npos);
  // The font: 11 pt, charset 128, "ＭＳ Ｐゴシック" in UTF-16.
  size_t font = stream.find(std::string("\x31\x00\x20\x00\xDC\x00", 6));
  // The pattern is the FONT record's id, its length of 32 and the height, 0xDC = 220 twentieths of
  // a point, which is 11 pt.
  ASSERT_NE(font, std::string::npos);
  EXPECT_EQ(uint8_t(stream[font + 4 + 12]), 128);
  EXPECT_EQ(stream.substr(font + 4 + 14, 4), std::string("\x08\x01\x2D\xFF", 4));  // 8 chars, 16-bit, "Ｍ"
}

}  // namespace
}  // namespace gm::xls
