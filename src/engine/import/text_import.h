// The text import behind Workbooks.OpenText: reads a text data file as a
// stream of bytes, decodes it, splits it into records and fields and hands
// every non-empty field to a sink with its sheet position, its text exactly
// as in the file. It builds no cells itself.
//
// Memory stays bounded whatever the input: one field (cut at the cell
// limit), the bytes that decide the encoding (at most 4 MB, see
// input_stream.h), and, for a source that cannot seek, the bytes after a
// quote that is still open (at most 64 MB; a seekable source is re-read
// instead). Past the sheet's last row records are only counted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gm::engine {

enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Cp932 };

struct TextImportOptions {
  bool fixedWidth = false;           // DataType 2 (xlFixedWidth); else delimited
  bool comma = false;                // delimited: split at commas
  bool tab = false;                  // delimited: split at tabs
  bool doubleQuoteQualifier = true;  // TextQualifier 1 (xlTextQualifierDoubleQuote)
  // Fixed width: the start positions of the FieldInfo entries, in
  // single-byte positions of the record's CP932 form, in table order.
  std::vector<int32_t> fieldStarts;
  // The sheet the cells go to (an .xls sheet unless said otherwise):
  // records beyond its last row and fields beyond its last column are
  // counted as left out.
  int32_t sheetRows = 65536;
  int32_t sheetColumns = 256;
};

// What did not fit or could not be read, for the warnings the engine shows
// after the import.
struct TextImportReport {
  TextEncoding encoding = TextEncoding::Cp932;
  uint64_t undecodableBytes = 0;  // replaced by U+FFFD
  uint64_t recordsLeftOut = 0;    // records beyond the sheet's last row
  uint64_t fieldsLeftOut = 0;     // non-empty fields beyond its last column
  uint64_t cellsTruncated = 0;    // texts cut at 32767 UTF-16 code units
  int32_t rowsImported = 0;
};

class CellSink {
 public:
  virtual ~CellSink() = default;
  // Before the first cell, when the source knows its size: the input's
  // length in bytes, for a sink that sizes its tables from it.
  virtual void onInputSize(uint64_t bytes) { (void)bytes; }
  // One non-empty field: 0-based row and column, the text in UTF-8 (line
  // ends inside a quoted field arrive as LF).
  virtual void onCell(int32_t row, int32_t col, std::string_view utf8) = 0;

  struct Cell {
    int32_t row, col;
    std::string_view utf8;
  };
  // Many cells at once, in the order onCell would have received them; the
  // texts are valid during the call only. The import uses this; a sink that
  // can take a group without copying its texts overrides it.
  virtual void onCells(const Cell* cells, size_t count) {
    for (size_t i = 0; i < count; ++i) onCell(cells[i].row, cells[i].col, cells[i].utf8);
  }
  // The same, with each text's model::hashText (model/text_hash.h) worked out
  // by the caller (on another core): a sink that looks the texts up by that
  // hash need not read them for it.
  virtual void onHashedCells(const Cell* cells, const uint32_t* hashes, size_t count) {
    (void)hashes;
    onCells(cells, count);
  }
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `capacity` bytes; 0 at the end. Throws gm::Error on a read
  // failure.
  virtual size_t read(char* buffer, size_t capacity) = 0;
  // A source that can go back to an earlier position (a regular file) says
  // so: the import then reads an unclosed quote's line again from the
  // source instead of keeping the bytes after the quote in memory.
  virtual bool canSeek() const { return false; }
  // Moves the read position to `offset` bytes from the start. Called only
  // when canSeek(); throws gm::Error on failure.
  virtual void seek(uint64_t offset) { (void)offset; }
  // The number of bytes the source will give, when it knows it (a regular
  // file); 0 when it does not. Only a hint: reading goes on to the end.
  virtual uint64_t sizeHint() const { return 0; }
};

TextImportReport importText(ByteSource& source, const TextImportOptions& options, CellSink& sink);

// Opens and imports a file; a missing or unreadable file raises gm::Error
// 1004 with a description that names the file, as Excel does.
TextImportReport importTextFile(const std::string& path, const TextImportOptions& options, CellSink& sink);

}  // namespace gm::engine
