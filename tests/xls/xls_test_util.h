// Small builders shared by the writer's tests.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "support/record_dump.h"
#include "xls/xls_writer.h"

namespace gm::test {

struct CellText {
  int32_t row, col;
  std::string text;
};

inline model::Sheet& addSheet(model::Workbook& wb, const std::string& name, const std::vector<CellText>& cells,
                              model::SheetSize size = model::kXlsSheet) {
  wb.sheets.emplace_back(size);
  model::Sheet& s = wb.sheets.back();
  s.name = name;
  for (const CellText& c : cells) s.setCell(c.row, c.col, wb.strings.intern(c.text));
  return s;
}

// A byte string from its bytes' values.
inline std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int b : values) s += static_cast<char>(b);
  return s;
}

inline std::string streamOf(const model::Workbook& wb) { return xls::buildWorkbookStream(wb).toString(); }

inline std::string fileOf(const model::Workbook& wb) {
  xls::StringSink sink;
  xls::writeWorkbook(wb, sink);
  return sink.bytes;
}

// The dump of substream `index` (0 = globals, 1.. = sheets).
inline std::string dumpOf(const model::Workbook& wb, size_t index) {
  std::string stream = streamOf(wb);
  std::vector<std::string_view> parts = splitSubstreams(stream);
  return index < parts.size() ? dumpRecords(parts[index]) : "no substream " + std::to_string(index);
}

}  // namespace gm::test
