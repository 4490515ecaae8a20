// A growable byte buffer made of fixed-size chunks: appending never moves
// what was written (no reallocation copies, so a 300 MB stream needs 300 MB,
// not 600), and bytes already written can be patched in place, which is how
// values known only at the end (record lengths, stream offsets) get in.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace gm::xls {

class ByteBuffer {
 public:
  // 2 MiB, the size of a transparent huge page on x86-64 and arm64: a chunk
  // then costs one page fault instead of 512.
  static constexpr size_t kChunkSize = size_t{2} << 20;

  ByteBuffer() = default;
  ByteBuffer(ByteBuffer&&) = default;
  ByteBuffer& operator=(ByteBuffer&&) = default;

  size_t size() const { return size_; }

  // n contiguous writable bytes at the end (n <= kChunkSize). When the
  // current chunk has less room, the rest of it stays unused and a new chunk
  // starts: chunks hold different amounts, their concatenation is the data.
  uint8_t* extend(size_t n) {
    assert(n <= kChunkSize);
    if (kChunkSize - used_ < n || chunks_.empty()) startChunk();
    uint8_t* p = chunks_.back().data.get() + used_;
    used_ += n;
    chunks_.back().size = used_;
    size_ += n;
    return p;
  }

  void append(const void* data, size_t n);
  void appendZeros(size_t n);

  // Overwrites bytes [pos, pos + n) that were written before.
  void patch(size_t pos, const void* data, size_t n);
  void patchU16(size_t pos, uint16_t v) {
    uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    patch(pos, b, 2);
  }
  void patchU32(size_t pos, uint32_t v) {
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    patch(pos, b, 4);
  }

  // visit(const uint8_t* data, size_t size) for each chunk in order.
  template <typename Visit>
  void forEachChunk(Visit&& visit) const {
    for (const Chunk& c : chunks_) visit(c.data.get(), c.size);
  }

  std::string toString() const;

 private:
  struct FreeChunk {
    void operator()(uint8_t* p) const;
  };
  struct Chunk {
    std::unique_ptr<uint8_t[], FreeChunk> data;
    size_t start = 0;  // position of data[0] in the buffer
    size_t size = 0;   // bytes used
  };
  void startChunk();

  std::vector<Chunk> chunks_;
  size_t used_ = 0;  // bytes used in the last chunk
  size_t size_ = 0;
};

}  // namespace gm::xls
