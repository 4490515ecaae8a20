// Fakes for the text import tests: a sink that records cells, and byte
// sources that hand out a string (in pieces of a chosen size, seekable or
// not) or a generated stream far larger than any test file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/import/text_import.h"

namespace gm::engine::test {

struct RecordedCell {
  int32_t row;
  int32_t col;
  std::string text;
};

class RecordingSink : public CellSink {
 public:
  void onCell(int32_t row, int32_t col, std::string_view utf8) override {
    cells.push_back({row, col, std::string(utf8)});
  }

  // "row,col=text" for each cell, joined by " | ".
  std::string render() const {
    std::string out;
    for (const RecordedCell& c : cells) {
      if (!out.empty()) out += " | ";
      out += std::to_string(c.row) + "," + std::to_string(c.col) + "=" + c.text;
    }
    return out;
  }

  std::vector<RecordedCell> cells;
};

// Counts cells and keeps only the last one (for streams with many cells).
class CountingSink : public CellSink {
 public:
  void onCell(int32_t row, int32_t col, std::string_view utf8) override {
    ++count;
    last = {row, col, std::string(utf8)};
  }
  uint64_t count = 0;
  RecordedCell last{-1, -1, {}};
};

class StringSource : public ByteSource {
 public:
  StringSource(std::string bytes, size_t pieceSize, bool seekable)
      : bytes_(std::move(bytes)), pieceSize_(pieceSize), seekable_(seekable) {}
  size_t read(char* buffer, size_t capacity) override {
    size_t n = std::min({capacity, pieceSize_, bytes_.size() - position_});
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }
  bool canSeek() const override { return seekable_; }
  void seek(uint64_t offset) override {
    ++seeks;
    position_ = static_cast<size_t>(offset);
  }
  int seeks = 0;

 private:
  std::string bytes_;
  size_t pieceSize_;
  bool seekable_;
  size_t position_ = 0;
};

// head, then `pattern` repeated `repeats` times, then tail, made up as read.
class GeneratedSource : public ByteSource {
 public:
  GeneratedSource(std::string head, std::string pattern, uint64_t repeats, std::string tail, bool seekable)
      : head_(std::move(head)),
        pattern_(std::move(pattern)),
        tail_(std::move(tail)),
        seekable_(seekable),
        size_(head_.size() + pattern_.size() * repeats + tail_.size()) {}
  size_t read(char* buffer, size_t capacity) override {
    size_t n = 0;
    const uint64_t bodyEnd = size_ - tail_.size();
    while (n < capacity && position_ < size_) {
      size_t take;
      if (position_ < head_.size()) {
        take = std::min<uint64_t>(capacity - n, head_.size() - position_);
        std::memcpy(buffer + n, head_.data() + position_, take);
      } else if (position_ < bodyEnd) {
        uint64_t inPattern = (position_ - head_.size()) % pattern_.size();
        take = std::min<uint64_t>({capacity - n, pattern_.size() - inPattern, bodyEnd - position_});
        std::memcpy(buffer + n, pattern_.data() + inPattern, take);
      } else {
        take = std::min<uint64_t>(capacity - n, size_ - position_);
        std::memcpy(buffer + n, tail_.data() + (position_ - bodyEnd), take);
      }
      n += take;
      position_ += take;
    }
    return n;
  }
  bool canSeek() const override { return seekable_; }
  void seek(uint64_t offset) override { position_ = offset; }
  uint64_t size() const { return size_; }

 private:
  std::string head_, pattern_, tail_;
  bool seekable_;
  uint64_t size_;
  uint64_t position_ = 0;
};

// The ways a source can hand out the same bytes; each case runs with all.
struct SourceShape {
  const char* name;
  size_t pieceSize;
  bool seekable;
};
inline constexpr SourceShape kShapes[] = {
    {"whole", SIZE_MAX, false},     {"whole-seekable", SIZE_MAX, true}, {"bytewise", 1, false},
    {"bytewise-seekable", 1, true}, {"sevens-seekable", 7, true},
};

inline TextImportOptions commaOptions() {
  TextImportOptions o;
  o.comma = true;
  return o;
}

inline TextImportOptions fixedOptions(std::vector<int32_t> starts) {
  TextImportOptions o;
  o.fixedWidth = true;
  o.fieldStarts = std::move(starts);
  return o;
}

}  // namespace gm::engine::test
