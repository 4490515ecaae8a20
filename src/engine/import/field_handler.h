// The receiving end of both tokenizers: takes fields and record ends and
// turns them into cells at sheet positions, within the sheet's rows and
// columns and the cell limit, counting in the report whatever does not fit.
//
// A tokenizer appends a field's bytes (as they stood in the file) piece by
// piece and ends it with onField(); a field that lies whole inside one piece
// of input may come in one call to onField(bytes) without being copied.
//
// Cells reach the sink in groups (CellSink::onCells), one call for many
// cells: a tokenizer calls flushCells() before the piece of input its
// fields point into goes away, and at the end. A cell whose text lies in
// that piece is handed over without being copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/import/field_decoder.h"
#include "engine/import/text_import.h"

namespace gm::engine {

class FieldHandler {
 public:
  static constexpr size_t kMaxCellUnits = 32767;  // UTF-16 code units in one cell
  // Bytes kept of one field: at most 3 bytes make one code unit in any form
  // the tokenizers see, so this many always fill a cell and show that more
  // was there. The rest of a longer field is passed over.
  static constexpr size_t kMaxFieldBytes = 3 * kMaxCellUnits + 4;

  // The sheet has `sheetRows` rows and `sheetColumns` columns.
  FieldHandler(CellSink& sink, TextImportReport& report, int32_t sheetRows, int32_t sheetColumns)
      : sink_(sink), report_(report), maxRows_(sheetRows), maxColumns_(sheetColumns) {
    field_.reserve(256);
    batch_.reserve(kBatchCells);
    batchText_.reserve(64 * 1024);
  }

  // Hands the cells gathered so far to the sink.
  void flushCells();

  // The form of the bytes from here on (it is decided before the first
  // non-ASCII byte arrives).
  void setForm(ByteForm form) { form_ = form; }

  // True once the sheet's last row is used: the tokenizers then only find
  // the record ends, and nothing they append is kept.
  bool rowsFull() const { return row_ >= maxRows_; }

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
    if (!field_.empty()) cell(field_, false);
    field_.clear();
    ++column_;
  }
  void onField(const char* bytes, size_t size) {
    if (!field_.empty()) {
      append(bytes, size);
      onField();
      return;
    }
    if (size > 0) cell(std::string_view(bytes, size < kMaxFieldBytes ? size : kMaxFieldBytes), true);
    ++column_;
  }
  void onRecordEnd() {
    if (row_ >= maxRows_) ++report_.recordsLeftOut;
    ++row_;
    column_ = 0;
  }
  // Forgets what was appended to the current field (an unclosed quote is
  // read again).
  void discardField() { field_.clear(); }

  int32_t rowsImported() const { return static_cast<int32_t>(row_ < maxRows_ ? row_ : maxRows_); }

 private:
  static constexpr size_t kBatchCells = 256;
  // `inInput`: `bytes` lie in the current piece of input (not in field_).
  void cell(std::string_view bytes, bool inInput);

  CellSink& sink_;
  TextImportReport& report_;
  const int64_t maxRows_;
  const int64_t maxColumns_;
  ByteForm form_ = ByteForm::Cp932;
  int64_t row_ = 0;
  int64_t column_ = 0;
  std::string field_;
  std::string decoded_;
  // Gathered cells, and the texts that needed a copy (decoded ones, or ones
  // read from field_); batchText_ never grows while cells point into it.
  std::vector<CellSink::Cell> batch_;
  std::string batchText_;
};

}  // namespace gm::engine
