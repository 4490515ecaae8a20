/*
 * Stores the bytes in a row of chunks, and startChunk() is where the row grows. With a spill set,
 * it first passes the oldest chunks on through spillFront(), so spilled_ marks where the bytes
 * still in memory begin. patch() uses that mark to split its work between the spill and the
 * chunks.
 */
#include "xls/byte_buffer.h"

#include <algorithm>

#include "model/huge_page_allocator.h"
#include "platform/memory.h"

namespace gm::xls {

using model::allocateHugePages;
using model::freeHugePageBlock;
using model::kHugePageSize;

void FreeChunkMemory::operator()(uint8_t* p) const { freeHugePageBlock(p); }

ChunkMemory allocateChunkMemory(bool hugePages) {
  if (hugePages) return ChunkMemory(static_cast<uint8_t*>(allocateHugePages(kChunkMemoryBytes)));
  return ChunkMemory(static_cast<uint8_t*>(allocateAligned(kHugePageSize, kChunkMemoryBytes)));
}

void ByteBuffer::spillFront() {
  Chunk& front = chunks_.front();
  spilled_ = front.start + front.size;
  ChunkMemory back = spill_->spillChunk(front.start, std::move(front.data), front.size);
  // With nothing given back, spare_ stays as it was, and startChunk() allocates when it is empty.
  if (back) spare_ = std::move(back);
  chunks_.erase(chunks_.begin());
}

void ByteBuffer::spillAll() {
  assert(spill_);
  while (!chunks_.empty()) spillFront();
  used_ = kChunkSize;  // whatever comes next starts a chunk
}

void ByteBuffer::startChunk() {
  // One chunk stays, so with the new one two are held.
  if (spill_) {
    while (chunks_.size() >= 2) spillFront();
  }
  Chunk c;
  if (spare_)
    c.data = std::move(spare_);
  else
    c.data = allocateChunkMemory(size_ > 0);  // most workbooks fit in a small part of the first chunk
  // Not always a multiple of kChunkSize, as extend() may leave a chunk's end unused; patch()
  // therefore searches by start.
  c.start = size_;
  chunks_.push_back(std::move(c));
  used_ = 0;
}

void ByteBuffer::append(const void* data, size_t n) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  while (n > 0) {
    if (chunks_.empty() || used_ == kChunkSize) startChunk();
    size_t part = std::min(n, kChunkSize - used_);
    std::memcpy(extend(part), p, part);
    p += part;
    n -= part;
  }
}

void ByteBuffer::appendZeros(size_t n) {
  while (n > 0) {
    if (chunks_.empty() || used_ == kChunkSize) startChunk();
    size_t part = std::min(n, kChunkSize - used_);
    // A reused chunk still holds its old bytes, so the zeros must be written.
    std::memset(extend(part), 0, part);
    n -= part;
  }
}

void ByteBuffer::patch(size_t pos, const void* data, size_t n) {
  assert(pos + n <= size_);
  const uint8_t* p = static_cast<const uint8_t*>(data);
  // With spilled_ 100, pos 98 and n 4, two bytes go to the spill and two to the chunk starting at
  // 100.
  if (pos < spilled_) {
    size_t part = std::min(n, spilled_ - pos);
    spill_->patchSpilled(pos, p, part);
    p += part;
    pos += part;
    n -= part;
    if (n == 0) return;
  }
  // The last chunk whose start is <= pos holds pos.
  auto it = std::upper_bound(chunks_.begin(), chunks_.end(), pos, [](size_t v, const Chunk& c) { return v < c.start; });
  --it;
  while (n > 0) {
    // Zero from the second chunk on, since each starts where the one before ends.
    size_t at = pos - it->start;
    size_t part = std::min(n, it->size - at);
    std::memcpy(it->data.get() + at, p, part);
    p += part;
    pos += part;
    n -= part;
    ++it;
  }
}

std::string ByteBuffer::toString() const {
  std::string s;
  s.reserve(size_);
  forEachChunk([&](const uint8_t* d, size_t n) { s.append(reinterpret_cast<const char*>(d), n); });
  return s;
}

}  // namespace gm::xls
