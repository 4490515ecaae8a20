#include "engine/import/field_handler.h"

namespace gm::engine {

void FieldHandler::cell(std::string_view bytes, bool inInput) {
  if (row_ >= kMaxRows) return;  // counted as a record left out
  if (column_ >= kMaxColumns) {
    ++report_.fieldsLeftOut;
    return;
  }
  DecodedField decoded = decodeField(bytes, form_, kMaxCellUnits, decoded_);
  report_.undecodableBytes += decoded.undecodableBytes;
  if (decoded.truncated) ++report_.cellsTruncated;
  CellSink::Cell c{static_cast<int32_t>(row_), static_cast<int32_t>(column_), decoded.text};
  if (!inInput || decoded.text.data() != bytes.data()) {
    // The text lives in a buffer of ours that the next field reuses: keep a copy.
    batchText_.append(decoded.text);
    keptEnds_.push_back(batchText_.size());
    c.utf8 = std::string_view(nullptr, keptEnds_.size() - 1);
  }
  batch_.push_back(c);
  if (batch_.size() == kBatchCells) flushCells();
}

void FieldHandler::flushCells() {
  if (batch_.empty()) return;
  for (CellSink::Cell& c : batch_) {
    if (c.utf8.data() != nullptr) continue;
    size_t k = c.utf8.size();
    size_t begin = k == 0 ? 0 : keptEnds_[k - 1];
    c.utf8 = std::string_view(batchText_).substr(begin, keptEnds_[k] - begin);
  }
  sink_.onCells(batch_.data(), batch_.size());
  batch_.clear();
  keptEnds_.clear();
  batchText_.clear();
}

}  // namespace gm::engine
