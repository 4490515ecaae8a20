#include "xls/background_writer.h"

#include <algorithm>
#include <cstring>

namespace gm::xls {

BackgroundWriter::BackgroundWriter(Write write) : write_(std::move(write)), thread_([this] { work(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundWriter::queue(int64_t offset, const uint8_t* data, size_t size) {
  while (size > 0) {
    size_t part = std::min(size, kBufferBytes);
    std::unique_ptr<uint8_t[]> buffer;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return !free_.empty() || buffersMade_ < kBuffers || failure_; });
      if (failure_) std::rethrow_exception(failure_);
      if (!free_.empty()) {
        buffer = std::move(free_.back());
        free_.pop_back();
      } else {
        ++buffersMade_;
      }
    }
    if (!buffer) buffer = std::make_unique_for_overwrite<uint8_t[]>(kBufferBytes);
    std::memcpy(buffer.get(), data, part);
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(Job{offset, std::move(buffer), part});
    }
    changed_.notify_all();
    data += part;
    size -= part;
    if (offset >= 0) offset += static_cast<int64_t>(part);
  }
}

void BackgroundWriter::drain() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return (jobs_.empty() && !busy_) || failure_; });
  if (failure_) std::rethrow_exception(failure_);
}

void BackgroundWriter::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
    }
    try {
      write_(job.offset, job.bytes.get(), job.size);
    } catch (...) {
      std::lock_guard lock(mutex_);
      failure_ = std::current_exception();
      jobs_.clear();
      busy_ = false;
      changed_.notify_all();
      return;
    }
    {
      std::lock_guard lock(mutex_);
      free_.push_back(std::move(job.bytes));
      busy_ = false;
    }
    changed_.notify_all();
  }
}

}  // namespace gm::xls
