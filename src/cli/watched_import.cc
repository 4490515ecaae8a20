/*
 * Wraps one import's source and sink in counting decorators so that an ImportWatch can follow it.
 * Each read reports the byte position together with the sink's row count. Both wrappers live for
 * one call of the returned function. The watch hears started before the first read, and finished
 * once importText has returned.
 */
#include "cli/watched_import.h"

#include <algorithm>

#include "engine/import/file_byte_source.h"

namespace gm::cli {
namespace {

class CountingSink : public engine::CellSink {
 public:
  explicit CountingSink(engine::CellSink& sink) : sink_(sink) {}
  void onInputSize(uint64_t bytes) override { sink_.onInputSize(bytes); }
  void onCell(int32_t row, int32_t col, std::string_view utf8) override {
    // Rows count from 0: a cell in row 4 makes this 5, and a later one in row 2 leaves it at 5.
    rows_ = std::max(rows_, row + 1);
    sink_.onCell(row, col, utf8);
  }
  void onCells(const Cell* cells, size_t count) override {
    // Looks at the last cell alone, so the count relies on the batch's highest row coming last.
    if (count > 0) rows_ = std::max(rows_, cells[count - 1].row + 1);
    sink_.onCells(cells, count);
  }
  int32_t rows() const { return rows_; }

 private:
  engine::CellSink& sink_;
  int32_t rows_ = 0;
};

class CountingSource : public engine::ByteSource {
 public:
  CountingSource(const std::string& path, ImportWatch& watch, const CountingSink& sink)
      : file_(path), watch_(watch), sink_(sink) {}
  size_t read(char* buffer, size_t capacity) override {
    size_t n = file_.read(buffer, capacity);
    position_ += n;
    // The bytes just read are not parsed yet, so the rows are those of earlier reads.
    watch_.reading(position_, sink_.rows());
    return n;
  }
  bool canSeek() const override { return file_.canSeek(); }
  void seek(uint64_t offset) override {
    file_.seek(offset);
    position_ = offset;
  }
  uint64_t sizeHint() const override { return file_.sizeHint(); }

 private:
  engine::FileByteSource file_;
  ImportWatch& watch_;
  const CountingSink& sink_;
  uint64_t position_ = 0;
};

}  // namespace

ImportFunction watchedImport(ImportWatch& watch) {
  return [&watch](const std::string& path, const engine::TextImportOptions& options, engine::CellSink& sink) {
    CountingSink counting(sink);
    CountingSource source(path, watch, counting);
    watch.started(source.sizeHint());
    engine::TextImportReport report = engine::importText(source, options, counting);
    watch.finished(report.recordsLeftOut > 0 || report.fieldsLeftOut > 0 || report.cellsTruncated > 0);
    return report;
  };
}

}  // namespace gm::cli
