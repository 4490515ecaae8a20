// What the import targets share: a byte source that hands out its bytes in
// pieces of changing sizes, seekable or not, a sink that records the cells,
// and import options read from the fuzzer's bytes.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/import/text_import.h"

namespace gm::fuzz {

// Pieces of pieceSizes[0], pieceSizes[1], ... bytes, over and over.
class PieceSource : public engine::ByteSource {
 public:
  PieceSource(std::string_view bytes, std::vector<size_t> pieceSizes, bool seekable)
      : bytes_(bytes), pieceSizes_(std::move(pieceSizes)), seekable_(seekable) {}
  size_t read(char* buffer, size_t capacity) override {
    size_t piece = pieceSizes_.empty() ? SIZE_MAX : pieceSizes_[next_++ % pieceSizes_.size()];
    size_t n = std::min({capacity, std::max<size_t>(piece, 1), bytes_.size() - position_});
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }
  bool canSeek() const override { return seekable_; }
  void seek(uint64_t offset) override { position_ = std::min<size_t>(offset, bytes_.size()); }
  uint64_t sizeHint() const override { return seekable_ ? bytes_.size() : 0; }

 private:
  std::string_view bytes_;
  std::vector<size_t> pieceSizes_;
  bool seekable_;
  size_t position_ = 0;
  size_t next_ = 0;
};

struct RecordedCell {
  int32_t row, col;
  std::string text;
  bool operator==(const RecordedCell&) const = default;
};

class RecordingSink : public engine::CellSink {
 public:
  void onCell(int32_t row, int32_t col, std::string_view utf8) override {
    cells.push_back({row, col, std::string(utf8)});
  }
  std::vector<RecordedCell> cells;
};

struct Imported {
  std::vector<RecordedCell> cells;
  engine::TextImportReport report;
};

inline auto reportFigures(const engine::TextImportReport& r) {
  return std::make_tuple(r.undecodableBytes, r.recordsLeftOut, r.fieldsLeftOut, r.cellsTruncated, r.rowsImported);
}

inline Imported importBytes(std::string_view bytes, const engine::TextImportOptions& options,
                            std::vector<size_t> pieceSizes, bool seekable) {
  PieceSource source(bytes, std::move(pieceSizes), seekable);
  RecordingSink sink;
  engine::TextImportReport report = engine::importText(source, options, sink);
  return {std::move(sink.cells), report};
}

// Delimited (commas, tabs, both or neither; quotes or not) or fixed width
// with up to 8 starts, mostly small ones.
inline engine::TextImportOptions optionsFrom(FuzzedDataProvider& input) {
  engine::TextImportOptions o;
  uint8_t flags = input.ConsumeIntegral<uint8_t>();
  o.fixedWidth = flags & 1;
  o.comma = flags & 2;
  o.tab = flags & 4;
  o.doubleQuoteQualifier = !(flags & 8);
  if (o.fixedWidth) {
    size_t starts = input.ConsumeIntegralInRange<size_t>(0, 8);
    for (size_t i = 0; i < starts; ++i) {
      bool any = flags & 16;
      o.fieldStarts.push_back(any ? input.ConsumeIntegral<int32_t>() : input.ConsumeIntegralInRange<int32_t>(-1, 40));
    }
  }
  return o;
}

// Up to 4 piece sizes from 1 to 16 bytes.
inline std::vector<size_t> pieceSizesFrom(FuzzedDataProvider& input) {
  std::vector<size_t> sizes(input.ConsumeIntegralInRange<size_t>(1, 4));
  for (size_t& s : sizes) s = input.ConsumeIntegralInRange<size_t>(1, 16);
  return sizes;
}

}  // namespace gm::fuzz
