#include "engine/import_sink.h"

#include "engine/text_width.h"

namespace gm::engine {

void BookImportSink::onCell(int32_t row, int32_t col, std::string_view utf8) {
  // The import hands over only positions on the sheet (it counts what lies
  // beyond as left out); the guard keeps a faulty caller from corrupting
  // the model.
  if (row < 0 || row >= xls::kMaxRows || col < 0 || col >= xls::kMaxCols || utf8.empty()) return;
  sheet_.setCell(row, col, strings_.intern(utf8));
  widths_.add(col, widestLineUnits(utf8));
  book_.noteUsed(row, col);
}

}  // namespace gm::engine
