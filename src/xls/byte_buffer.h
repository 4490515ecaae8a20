// A growable byte buffer made of fixed-size chunks: appending never moves
// what was written (no reallocation copies, so a 300 MB stream needs 300 MB,
// not 600), and bytes already written can be patched in place, which is how
// values known only at the end (record lengths, stream offsets) get in.
//
// A buffer can also write through (spillTo): finished chunks then go out as
// it grows and their memory is used again, so a stream of any size needs
// three chunks of memory; patches to bytes already out are passed on.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace gm::xls {

// 2 MiB, the size of a transparent huge page on x86-64 and arm64: a chunk
// then costs one page fault instead of 512.
inline constexpr size_t kChunkMemoryBytes = size_t{2} << 20;

// A chunk's memory: kChunkMemoryBytes bytes aligned to a huge page, marked
// for huge pages unless `hugePages` is false (a stream that may stay small:
// the kernel then clears only the pages it touches, not 2 MiB).
struct FreeChunkMemory {
  void operator()(uint8_t* p) const;
};
using ChunkMemory = std::unique_ptr<uint8_t[], FreeChunkMemory>;
ChunkMemory allocateChunkMemory(bool hugePages = true);

// Where a buffer that writes through puts its finished chunks.
class ChunkSpill {
 public:
  virtual ~ChunkSpill() = default;
  // Bytes [pos, pos + n) of the buffer; calls come in order, without gaps.
  virtual void spill(size_t pos, const uint8_t* data, size_t n) = 0;
  // The same for a whole chunk whose memory the buffer is done with: a
  // spill that keeps the bytes for later (a writer thread) takes the memory
  // instead of a copy. Gives back memory for a later chunk, or nothing.
  virtual ChunkMemory spillChunk(size_t pos, ChunkMemory data, size_t n) {
    spill(pos, data.get(), n);
    return data;
  }
  // Overwrites bytes [pos, pos + n) that were spilled before.
  virtual void patchSpilled(size_t pos, const uint8_t* data, size_t n) = 0;
};

class ByteBuffer {
 public:
  static constexpr size_t kChunkSize = kChunkMemoryBytes;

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

  // Overwrites bytes [pos, pos + n) that were written before (integers:
  // patchU16 and patchU32 in little_endian.h).
  void patch(size_t pos, const void* data, size_t n);

  // From now on, chunks older than the last two go to `spill` whenever a
  // chunk starts (a record, at most 8228 bytes, thus lies within the last
  // two, where endRecord patches its size). `spill` must outlive the buffer's
  // use. Call before writing anything.
  void spillTo(ChunkSpill& spill) {
    assert(size_ == 0);
    spill_ = &spill;
  }
  // Spills the chunks still held; patches after this go to the spill too.
  void spillAll();

  // visit(const uint8_t* data, size_t size) for each chunk in order; only
  // for a buffer that does not write through.
  template <typename Visit>
  void forEachChunk(Visit&& visit) const {
    assert(spilled_ == 0);
    for (const Chunk& c : chunks_) visit(c.data.get(), c.size);
  }

  std::string toString() const;

 private:
  struct Chunk {
    ChunkMemory data;
    size_t start = 0;  // position of data[0] in the buffer
    size_t size = 0;   // bytes used
  };
  void startChunk();
  void spillFront();

  std::vector<Chunk> chunks_;
  ChunkSpill* spill_ = nullptr;
  size_t spilled_ = 0;  // bytes [0, spilled_) went to spill_
  ChunkMemory spare_;   // a spilled chunk's memory, to use again
  size_t used_ = 0;     // bytes used in the last chunk
  size_t size_ = 0;
};

}  // namespace gm::xls
