// Writes a file on a thread of its own, in the order the writes were
// given, from copies of the bytes: the caller goes on building the next
// piece of the file while the kernel takes the last one.
//
// A write that fails is reported by the next call (and by drain()), so the
// caller stops early; nothing queued after a failure is written.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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
  // Waits until everything queued is written; rethrows a failure.
  void drain();

 private:
  static constexpr size_t kBufferBytes = size_t{2} << 20;
  static constexpr size_t kBuffers = 3;

  struct Job {
    int64_t offset;
    std::unique_ptr<uint8_t[]> bytes;
    size_t size;
  };
  void queue(int64_t offset, const uint8_t* data, size_t size);
  void work();

  Write write_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<uint8_t[]>> free_;  // under mutex_
  size_t buffersMade_ = 0;                        // under mutex_
  std::deque<Job> jobs_;                          // under mutex_
  bool busy_ = false;                             // a job is being written, under mutex_
  bool stopping_ = false;                         // under mutex_
  std::exception_ptr failure_;                    // under mutex_
  std::thread thread_;                            // last: starts once the rest is ready
};

}  // namespace gm::xls
