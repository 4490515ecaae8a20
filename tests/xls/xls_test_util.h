// Small builders shared by the .xls writer's tests (sheets of cells:
// model/sheet_builder.h).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "model/sheet_builder.h"
#include "support/record_dump.h"
#include "xls/xls_writer.h"

namespace gm::test {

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
