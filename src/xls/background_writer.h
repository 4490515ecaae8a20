// Writes a file on a thread of its own, in the order the writes were
// given, from copies of the bytes or from chunks handed over whole: the
// caller goes on building the next piece of the file while the kernel takes
// the last one.
//
// A write that fails is reported by the next call (and by drain()), so the
// caller stops early; nothing queued after a failure is written. The thread,
// the bounded buffers and the failure's way back are a HandOff
// (concurrency/hand_off.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "concurrency/hand_off.h"
#include "xls/byte_buffer.h"

namespace gm::xls {

class BackgroundWriter {
 public:
  // Carries out one write on the writer's thread; throws on failure.
  // `offset` is where the bytes go for a write at a place, or -1 for one at
  // the end of what was written before.
  using Write = std::function<void(int64_t offset, const uint8_t* data, size_t size)>;

  explicit BackgroundWriter(Write write);
  // Stops the thread; what is still queued is dropped.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Queues a copy of the bytes; waits while every buffer is in use.
  void append(const uint8_t* data, size_t size) { queue(-1, data, size); }
  void writeAt(uint64_t offset, const uint8_t* data, size_t size) { queue(static_cast<int64_t>(offset), data, size); }
  // Queues the first `size` bytes of `chunk` at the end without copying
  // them; gives back the memory of a chunk already written (or nothing).
  // Waits while every buffer is in use.
  ChunkMemory appendChunk(ChunkMemory chunk, size_t size);
  // Waits until everything queued is written; rethrows a failure.
  void drain();

 private:
  static constexpr size_t kBufferBytes = kChunkMemoryBytes;
  // One buffer in flight: the kernel takes a chunk about as fast as the
  // next one is built, and every buffer more is 2 MiB of fresh memory.
  static constexpr size_t kBuffers = 1;

  struct Job {
    int64_t offset = -1;
    ChunkMemory bytes;  // kBufferBytes, made at the job's first copy or handed over
    size_t size = 0;
  };
  void queue(int64_t offset, const uint8_t* data, size_t size);

  HandOff<Job> jobs_;
};

}  // namespace gm::xls
