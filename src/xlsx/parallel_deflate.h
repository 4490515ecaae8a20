// Compresses a byte stream into one raw deflate stream (RFC 1951, as a zip
// entry holds it) on worker threads, the way pigz does: the stream comes in
// blocks, each compressed on its own with the 32 KiB before it as its
// dictionary and ended on a byte boundary (a sync flush; the last block
// ends the stream), so that the blocks' output, one after the other, is one
// stream that any inflater reads. Its CRC-32 is put together from the
// blocks' own (zlib's crc32_combine). The bytes depend only on the blocks,
// the level and zlib, not on the number of workers or the system.
//
//   ParallelDeflate deflate({3}, 2, 2 << 20, [&](const char* data, size_t n) { file.write(data, n); });
//   std::memcpy(deflate.blockData(), piece, n);  // up to blockCapacity() bytes
//   deflate.submit(n);                            // ... and so on; then the last block:
//   ParallelDeflate::Totals totals = deflate.finish(m);
//
// Memory is bounded: at most two blocks more than there are workers are
// held at a time; submit() waits for the oldest when all are in use.
// (HandOff, src/concurrency/, hands items to one consumer thread: here
// several compress, and the output is put back in order.)
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace gm::xlsx {

// How hard deflate looks for matches: zlib's level, and, where set, the
// limits of its search (deflateTune's good_length, max_lazy, nice_length,
// max_chain) in place of the level's own.
struct DeflateEffort {
  int level = 6;
  int goodLength = 0, maxLazy = 0, niceLength = 0, maxChain = 0;  // 0: the level's
};

class ParallelDeflate {
 public:
  // Takes the compressed stream's pieces in order, on the thread that
  // submits the blocks. What it throws comes out of submit() or finish().
  using Output = std::function<void(const char* data, size_t size)>;

  struct Totals {
    uint64_t inBytes = 0;
    uint64_t outBytes = 0;
    uint32_t crc = 0;  // of the uncompressed bytes
  };

  // With no `workers` the submitting thread
  // compresses each block itself; workers are started with the second
  // block, so that a stream of one block starts none. Each block holds up
  // to `blockCapacity` bytes.
  ParallelDeflate(DeflateEffort effort, unsigned workers, size_t blockCapacity, Output output);
  // Stops the workers; blocks not yet written are dropped.
  ~ParallelDeflate();
  ParallelDeflate(const ParallelDeflate&) = delete;
  ParallelDeflate& operator=(const ParallelDeflate&) = delete;

  // Where the next block's bytes go: blockCapacity() of them.
  char* blockData();
  size_t blockCapacity() const { return capacity_; }
  // Hands over the block's first `size` bytes. Writes out the blocks
  // finished by then. Throws what compressing or writing threw
  // (std::bad_alloc when zlib has no memory).
  void submit(size_t size);
  // The same for the last block (which may be empty), then waits for every
  // block and writes them out.
  Totals finish(size_t size);

 private:
  struct Job;
  struct Compressor;

  std::unique_ptr<Job> acquire();
  void dispatch(std::unique_ptr<Job> job);
  // Writes out the oldest block once it is compressed (waiting for it when
  // `wait`); false when there is none, or it is not finished and !wait.
  bool writeOldest(bool wait);
  void startWorkers();
  void work();

  const DeflateEffort effort_;
  const unsigned workers_;
  const size_t capacity_;
  const size_t maxJobs_;
  Output output_;
  Totals totals_;
  std::unique_ptr<Compressor> ownCompressor_;  // with no workers, or a single block
  std::unique_ptr<Job> current_;               // being filled
  std::vector<std::unique_ptr<Job>> free_;
  size_t jobsMade_ = 0;
  bool submittedAny_ = false;

  std::mutex mutex_;
  std::condition_variable work_, done_;
  std::deque<Job*> queue_;                     // waiting for a worker, under mutex_
  std::deque<std::unique_ptr<Job>> inFlight_;  // submitted, not written, in order; done flags under mutex_
  bool stopping_ = false;                      // under mutex_
  std::vector<std::thread> threads_;
};

}  // namespace gm::xlsx
