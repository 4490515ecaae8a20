// The texts that a reader or a careless writer would change, and a
// two-sheet workbook of them with all the shaping the writers know, with the
// lines read_back.py gives for its .xls file: shared by the tests that read
// our .xls and .xlsx files back.
#pragma once

#include <string>
#include <vector>

#include "read_back.h"
#include "xls_test_util.h"

namespace gm::test {

// Texts that a reader or a careless writer would change.
inline const std::vector<std::string> kTricky = {"00123",
                                                 "0",
                                                 "12345678901234567890",
                                                 "1e5",
                                                 "2024/01/02",
                                                 "1-2",
                                                 "=SUM(A1)",
                                                 "'quoted",
                                                 " lead and trail ",
                                                 "全角　スペース",
                                                 "ﾊﾝｶｸｶﾀｶﾅ",
                                                 "①②③ ㈱ ～ ∥ －",
                                                 "€ £ ¥ é",
                                                 "表示\"引用\"",
                                                 "line1\nline2",
                                                 "tab\there",
                                                 "😀 𠮷野家",
                                                 "髙橋 﨑"};

struct Feature {
  model::Workbook wb;
  std::vector<std::string> expectedLines;
};

// Two sheets: a filtered, frozen, widened one (not active) and a plain
// active one with a long text that spans CONTINUE records.
inline Feature featureBook() {
  Feature f;
  std::vector<CellText> cells = {{0, 0, "コード"}, {0, 1, "名前"}, {0, 2, "備考"}};
  for (size_t i = 0; i < kTricky.size(); ++i)
    cells.push_back({static_cast<int32_t>(i + 1), static_cast<int32_t>(i % 3), kTricky[i]});
  model::Sheet& s = addSheet(f.wb, "売上データ", cells);
  s.frozenTopRow = true;
  s.selectedRow = 1;
  s.autoFilter = model::CellRange{0, static_cast<int32_t>(kTricky.size()), 0, 2};
  s.columnWidths[0] = 2560;
  s.columnWidths[2] = 5000;
  std::string longText;
  for (int i = 0; i < 3000; ++i) longText += i % 2 ? "abc" : "日本語";
  model::Sheet& second =
      addSheet(f.wb, "Sheet (2)", {{0, 0, longText}, {4, 255, "last column"}, {65535, 0, "last row"}});
  second.autoFilter = model::CellRange{4, 65535, 250, 255};  // its arrows reach the sheet's right edge
  f.wb.activeSheet = 1;

  auto& l = f.expectedLines;
  l = {"[\"sheet\",0,\"売上データ\",false]", "[\"frozen\",0,1,0]", "[\"defaultWidth\",0,8]", "[\"width\",0,0,2560]",
       "[\"width\",0,2,5000]"};
  for (const CellText& c : cells) l.push_back(cellLine(0, c.row, c.col, c.text));
  l.insert(l.end(),
           {"[\"sheet\",1,\"Sheet (2)\",true]", "[\"defaultWidth\",1,8]", cellLine(1, 0, 0, longText),
            cellLine(1, 4, 255, "last column"), cellLine(1, 65535, 0, "last row"),
            "[\"name\",\"_FilterDatabase\",true,true,\"売上データ\",0," + std::to_string(kTricky.size()) + ",0,2]",
            "[\"name\",\"_FilterDatabase\",true,true,\"Sheet (2)\",4,65535,250,255]"});
  return f;
}

}  // namespace gm::test
