#include "engine/import/field_handler.h"

namespace gm::engine {

void FieldHandler::cell(std::string_view bytes) {
  if (row_ >= kMaxRows) return;  // counted as a record left out
  if (column_ >= kMaxColumns) {
    ++report_.fieldsLeftOut;
    return;
  }
  DecodedField decoded = decodeField(bytes, form_, kMaxCellUnits, decoded_);
  report_.undecodableBytes += decoded.undecodableBytes;
  if (decoded.truncated) ++report_.cellsTruncated;
  sink_.onCell(static_cast<int32_t>(row_), static_cast<int32_t>(column_), decoded.text);
}

}  // namespace gm::engine
