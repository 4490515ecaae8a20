// The model's string table and the row access the writer relies on.
#include <gtest/gtest.h>

#include "model/workbook.h"

namespace gm::model {
namespace {

TEST(StringTable, InternsEachTextOnceAcrossGrowth) {
  StringTable t;
  EXPECT_EQ(t.intern(""), 0u);
  for (int i = 0; i < 100000; ++i) ASSERT_EQ(t.intern("t" + std::to_string(i)), static_cast<uint32_t>(i + 1));
  for (int i = 0; i < 100000; i += 997) ASSERT_EQ(t.intern("t" + std::to_string(i)), static_cast<uint32_t>(i + 1));
  EXPECT_EQ(t.intern(""), 0u);
  EXPECT_EQ(t.size(), 100001u);
  EXPECT_EQ(t.at(0), "");
  EXPECT_EQ(t.at(1), "t0");
  EXPECT_EQ(t.at(100000), "t99999");
  EXPECT_EQ(t.intern(std::string("a\0b", 3)), 100001u) << "embedded NUL is part of the text";
  EXPECT_EQ(t.at(100001), std::string_view("a\0b", 3));
}

// Room made ahead, before or after texts went in, and more texts than the
// room was made for: the same indexes as a table that grew as they came.
TEST(StringTable, ReservedRoomChangesNoIndex) {
  StringTable grown, early, late;
  early.reserve(1000, 1000, 8000);
  std::vector<uint32_t> expected;
  for (int i = 0; i < 50000; ++i) {
    std::string text = "r" + std::to_string(i % 20011);
    if (i == 300) late.reserve(40000, 10, 1 << 20);
    uint32_t id = grown.intern(text);
    ASSERT_EQ(early.intern(text), id) << i;
    ASSERT_EQ(late.intern(text), id) << i;
  }
  EXPECT_EQ(early.size(), 20011u);
  EXPECT_EQ(late.at(20010), "r20010");
  StringTable copy = late;  // a copy holds its own slots
  EXPECT_EQ(copy.intern("r5"), 5u);
  EXPECT_EQ(copy.intern("new"), 20011u);
  EXPECT_EQ(late.size(), 20011u);
}

// A text's tag shares the word of its place in the arena: setting it must
// change neither that text nor its neighbours, and it must survive growth.
TEST(StringTable, TagsKeepTheTextsIntact) {
  StringTable t;
  for (int i = 0; i < 1000; ++i) t.intern("text" + std::to_string(i));
  EXPECT_EQ(t.tag(5), 0);
  for (uint32_t i = 0; i < 1000; ++i) t.setTag(i, static_cast<uint8_t>(255 - i % 256));
  for (int i = 1000; i < 100000; ++i) t.intern("text" + std::to_string(i));
  for (uint32_t i = 0; i < 1000; ++i) {
    ASSERT_EQ(t.tag(i), 255 - i % 256) << i;
    ASSERT_EQ(t.at(i), "text" + std::to_string(i));
  }
  EXPECT_EQ(t.intern("text999"), 999u);
  EXPECT_EQ(t.at(1000), "text1000");
  EXPECT_EQ(t.tag(1000), 0);
}

TEST(Sheet, RowCellsFollowTheOrigin) {
  Sheet s;
  s.setCell(0, 0, 7);
  s.setCell(0, 2, 8);
  s.insertRowAtTop();
  s.insertColumnAtLeft();
  EXPECT_EQ(s.firstStoredRow(), 1);
  EXPECT_EQ(s.endStoredRow(), 2);
  Sheet::RowCells r = s.rowCells(1);
  ASSERT_EQ(r.count, 3u);
  EXPECT_EQ(r.firstCol, 1);
  EXPECT_EQ(r.cells[0], 7u);
  EXPECT_EQ(r.cells[1], Sheet::kNoCell);
  EXPECT_EQ(r.cells[2], 8u);
  EXPECT_EQ(s.rowCells(0).count, 0u);
  EXPECT_EQ(s.rowCells(5).count, 0u);
  EXPECT_EQ(s.cell(1, 3), 8u);
}

// Copies and moves keep the cells, and a copy owns its own: changing one
// sheet leaves the other as it was, also after the original is gone.
TEST(Sheet, CopiesAndMovesKeepTheCells) {
  std::vector<Sheet> sheets;
  for (uint32_t i = 0; i < 20; ++i) {  // growth moves the sheets made before
    Sheet s;
    for (int32_t c = 0; c < 256; ++c) s.setCell(static_cast<int32_t>(i), c, i * 1000 + static_cast<uint32_t>(c));
    sheets.push_back(std::move(s));
  }
  Sheet copy = sheets[3];
  sheets[3].setCell(3, 5, 1);
  Sheet assigned;
  assigned = copy;
  sheets.erase(sheets.begin());  // move-assigns the rest one place down
  copy = Sheet();
  EXPECT_EQ(assigned.cell(3, 5), 3005u);
  EXPECT_EQ(assigned.cell(3, 255), 3255u);
  EXPECT_EQ(sheets[2].cell(3, 5), 1u);
  EXPECT_EQ(sheets[18].cell(19, 7), 19007u);
  EXPECT_EQ(copy.cell(3, 5), Sheet::kNoCell);
}

// A record's cells set at once leave the sheet as setting them one by one
// does: gaps empty, a row's earlier cells kept, the origin followed.
TEST(Sheet, SetCellsMatchesSettingOneByOne) {
  Sheet bulk, single;
  for (Sheet* s : {&bulk, &single}) {
    s->insertRowAtTop();
    s->insertColumnAtLeft();
    s->setCell(3, 1, 1);
  }
  const int32_t cols[] = {2, 3, 6};
  const uint32_t ids[] = {10, 11, 12};
  bulk.setCells(3, cols, ids, 3);
  bulk.setCells(5, cols + 2, ids + 2, 1);
  bulk.setCells(3, cols + 1, ids, 1);  // overwrites a cell
  for (size_t i = 0; i < 3; ++i) single.setCell(3, cols[i], ids[i]);
  single.setCell(5, 6, 12);
  single.setCell(3, 3, 10);
  for (int32_t row = 0; row < 7; ++row)
    for (int32_t col = 0; col < 8; ++col) EXPECT_EQ(bulk.cell(row, col), single.cell(row, col)) << row << "," << col;
  EXPECT_EQ(bulk.rowCells(3).count, single.rowCells(3).count);
}

}  // namespace
}  // namespace gm::model

namespace gm::model {
namespace {

// Interning a group at once must give exactly what one-by-one interning
// gives: repeats inside the group, repeats of earlier texts, texts whose
// hashes collide in the slots, and a group that makes the table grow.
TEST(StringTable, InternAllMatchesInterningOneByOne) {
  std::vector<std::string> texts;
  for (int i = 0; i < 5000; ++i) {
    texts.push_back("v" + std::to_string(i % 1300));                 // many repeats
    texts.push_back(std::string(static_cast<size_t>(i % 40), 'x'));  // short and long, "" included
    if (i % 7 == 0) texts.push_back("東京都" + std::to_string(i));
  }
  StringTable one, all;
  std::vector<uint32_t> expected;
  for (const auto& t : texts) expected.push_back(one.intern(t));

  std::vector<uint32_t> ids(texts.size());
  std::vector<std::string_view> views(texts.begin(), texts.end());
  // Uneven group sizes, so groups straddle growth and earlier groups.
  for (size_t at = 0, n = 1; at < views.size(); at += n, n = n * 3 % 97 + 1) {
    size_t count = std::min(n, views.size() - at);
    all.internAll(views.data() + at, count, ids.data() + at);
  }
  EXPECT_EQ(ids, expected);
  ASSERT_EQ(all.size(), one.size());
  for (uint32_t i = 0; i < one.size(); ++i) ASSERT_EQ(all.at(i), one.at(i)) << i;
}

}  // namespace
}  // namespace gm::model
