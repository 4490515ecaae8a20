/*
 * Builds workbooks whose cell texts depend only on row and column, so each run measures the same
 * data. Both builders fill one sheet row by row, pass each text through the workbook's string
 * table and store the result in the cell. The mixed sheet keeps repeated texts; the distinct one
 * adds the cell's position.
 */
#include "sample_models.h"

#include <string>

namespace gm::bench {

namespace {

const char* const kFamily[] = {"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村", "小林", "加藤"};
const char* const kGiven[] = {"太郎", "花子", "一郎", "美咲", "健", "さくら", "翔太", "陽菜"};
const char* const kCity[] = {"東京都千代田区", "大阪府大阪市北区", "愛知県名古屋市中区", "福岡県福岡市博多区"};
const char* const kStatus[] = {"有効", "無効", "保留", "active", "closed"};

std::string cellText(int32_t r, int32_t c, bool allDistinct) {
  // Unsigned, so the products wrap instead of overflowing. Row 1, column 1 gives 2654476264:
  // family 4, given name 7, "伊藤 陽菜".
  const unsigned k = static_cast<unsigned>(r) * 2654435761u + static_cast<unsigned>(c) * 40503u;
  std::string row = std::to_string(r);
  switch (c % 10) {
    // Row 42 gives "00000042"; the min keeps the subtraction from wrapping below zero.
    case 0: return std::string(8 - std::min<size_t>(8, row.size()), '0') + row;  // code, leading zeros
    case 1: return std::string(kFamily[k % 10]) + " " + kGiven[(k >> 8) % 8];
    case 2: return std::string(kCity[k % 4]) + std::to_string(k % 97 + 1) + "-" + std::to_string(k % 13 + 1);
    case 3: return "2024/" + std::to_string(k % 12 + 1) + "/" + std::to_string(k % 28 + 1);
    case 4: return std::to_string(k % 1000000);
    case 5: return kStatus[k % 5];
    case 6: return "ITEM-" + std::to_string(k % 5000);
    case 7: return "備考" + std::to_string(k % 300);
    case 8: return "090" + std::to_string(10000000 + k % 90000000);  // phone number, distinct
    default: return allDistinct ? "x" : std::string(1, static_cast<char>('A' + k % 26));
  }
}

}  // namespace

model::Workbook mixedSheet(int32_t rows, int32_t cols) {
  model::Workbook wb;
  wb.sheets.emplace_back();
  model::Sheet& s = wb.sheets.back();
  s.name = "Sheet1";
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < cols; ++c) s.setCell(r, c, wb.strings.intern(cellText(r, c, false)));
  s.frozenTopRow = true;
  // Bounds are inclusive: 65535 x 20 gives rows 0 to 65534, columns 0 to 19.
  s.autoFilter = model::CellRange{0, rows - 1, 0, cols - 1};
  for (int32_t c = 0; c < cols; ++c) s.columnWidths[c] = static_cast<uint16_t>(2048 + 256 * (c % 10));
  return wb;
}

model::Workbook fullSheet(bool allDistinct) {
  if (!allDistinct) return mixedSheet(model::kXlsSheet.rows, model::kXlsSheet.cols);
  model::Workbook wb;
  wb.sheets.emplace_back();
  model::Sheet& s = wb.sheets.back();
  s.name = "Sheet1";
  // The dot keeps positions apart: "#1.23" is not "#12.3".
  for (int32_t r = 0; r < model::kXlsSheet.rows; ++r)
    for (int32_t c = 0; c < model::kXlsSheet.cols; ++c)
      s.setCell(r, c, wb.strings.intern(cellText(r, c, true) + "#" + std::to_string(r) + "." + std::to_string(c)));
  return wb;
}

}  // namespace gm::bench
