#include "engine/import/field_handler.h"

namespace gm::engine {

void FieldHandler::cell(std::string_view bytes, bool inInput) {
  if (row_ >= maxRows_) return;  // counted as a record left out
  if (column_ >= maxColumns_) {
    ++report_.fieldsLeftOut;
    return;
  }
  DecodedField decoded = decodeField(bytes, form_, kMaxCellUnits, decoded_);
  report_.undecodableBytes += decoded.undecodableBytes;
  if (decoded.truncated) ++report_.cellsTruncated;
  CellSink::Cell c{static_cast<int32_t>(row_), static_cast<int32_t>(column_), decoded.text};
  if (!inInput || decoded.text.data() != bytes.data()) {
    // The text lives in a buffer of ours that the next field reuses: keep a
    // copy, in batchText_, which must not move while cells point into it.
    size_t size = decoded.text.size();
    if (batchText_.size() + size > batchText_.capacity()) {
      flushCells();
      if (size > batchText_.capacity()) batchText_.reserve(size);
    }
    c.utf8 = std::string_view(batchText_.data() + batchText_.size(), size);
    batchText_.append(decoded.text);
  }
  batch_.push_back(c);
  if (batch_.size() == kBatchCells) flushCells();
}

void FieldHandler::flushCells() {
  if (batch_.empty()) return;
  sink_.onCells(batch_.data(), batch_.size());
  batch_.clear();
  batchText_.clear();
}

}  // namespace gm::engine
