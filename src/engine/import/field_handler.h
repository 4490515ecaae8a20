// The receiving end of both tokenizers: takes fields and record ends and
// turns them into cells at sheet positions, within the limits of an .xls
// sheet, counting in the report whatever does not fit.
//
// A tokenizer appends a field's bytes (as they stood in the file) piece by
// piece and ends it with onField(); a field that lies whole inside one piece
// of input may come in one call to onField(bytes) without being copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/import/field_decoder.h"
#include "engine/import/text_import.h"

namespace gm::engine {

class FieldHandler {
 public:
  static constexpr int64_t kMaxRows = 65536;
  static constexpr int64_t kMaxColumns = 256;
  static constexpr size_t kMaxCellUnits = 32767;  // UTF-16 code units in one cell
  // Bytes kept of one field: at most 3 bytes make one code unit in any form
  // the tokenizers see, so this many always fill a cell and show that more
  // was there. The rest of a longer field is passed over.
  static constexpr size_t kMaxFieldBytes = 3 * kMaxCellUnits + 4;

  FieldHandler(CellSink& sink, TextImportReport& report) : sink_(sink), report_(report) {
    field_.reserve(256);
  }

  // The form of the bytes from here on (it is decided before the first
  // non-ASCII byte arrives).
  void setForm(ByteForm form) { form_ = form; }

  // True once the sheet's last row is used: the tokenizers then only find
  // the record ends, and nothing they append is kept.
  bool rowsFull() const { return row_ >= kMaxRows; }

  void append(const char* bytes, size_t size) {
    if (rowsFull()) return;
    size_t room = kMaxFieldBytes - field_.size();
    if (size > room) size = room;
    field_.append(bytes, size);
  }
  void append(char byte) {
    if (field_.size() < kMaxFieldBytes && !rowsFull()) field_ += byte;
  }

  void onField() {
    if (!field_.empty()) cell(field_);
    field_.clear();
    ++column_;
  }
  void onField(const char* bytes, size_t size) {
    if (!field_.empty()) {
      append(bytes, size);
      onField();
      return;
    }
    if (size > 0) cell(std::string_view(bytes, size < kMaxFieldBytes ? size : kMaxFieldBytes));
    ++column_;
  }
  void onRecordEnd() {
    if (row_ >= kMaxRows) ++report_.recordsLeftOut;
    ++row_;
    column_ = 0;
  }
  // Forgets what was appended to the current field (an unclosed quote is
  // read again).
  void discardField() { field_.clear(); }

  int32_t rowsImported() const { return static_cast<int32_t>(row_ < kMaxRows ? row_ : kMaxRows); }

 private:
  void cell(std::string_view bytes);

  CellSink& sink_;
  TextImportReport& report_;
  ByteForm form_ = ByteForm::Cp932;
  int64_t row_ = 0;
  int64_t column_ = 0;
  std::string field_;
  std::string decoded_;
};

}  // namespace gm::engine
