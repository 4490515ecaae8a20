// The pages a table's writing thread is about to touch, set up ahead of it
// by another thread that would otherwise wait: on a large import the
// thread that stores the texts spends much of its time in the kernel,
// which clears each fresh page at the first write to it, while the thread
// that reads the input waits for it. The writer publishes where its blocks
// are and how far it has got; the helper, between waits, asks the system
// to set up the next pages (platform/memory.h, preparePagesForWriting),
// which changes none of their bytes.
//
//   writer:  ahead.publish({{{lookup, 0, lookupBytes, true}, {texts, used, capacity}, ...}});  after each group
//   helper:  while (nothing else to do && ahead.prepareStep()) {}
//
// A copy starts with nothing published: it belongs to another table.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>

namespace gm::model {

class PagesAhead {
 public:
  // A block the writer fills: its first `used` bytes are written (or, for
  // a block written all over from the start, 0: the whole block is set
  // up), the rest up to `capacity` is to come.
  struct Block {
    const void* begin = nullptr;
    size_t used = 0, capacity = 0;
    bool wholly = false;  // written at random all over: set up all of it
  };
  static constexpr size_t kBlocks = 3;

  PagesAhead() = default;
  PagesAhead(const PagesAhead&) {}
  PagesAhead& operator=(const PagesAhead&) { return *this; }

  // By the writing thread, as often as it likes: what the helper sees
  // changes only when a block moves or grows by a step, so that publishing
  // after every group of texts costs a comparison, not a lock.
  void publish(const std::array<Block, kBlocks>& blocks) {
    bool moved = false;
    for (size_t i = 0; i < kBlocks; ++i) {
      const Block& a = blocks[i];
      const Block& b = lastPublished_[i];
      moved |= a.begin != b.begin || a.capacity != b.capacity || a.used / kStep != b.used / kStep;
    }
    if (!moved) return;
    lastPublished_ = blocks;
    std::lock_guard lock(mutex_);
    published_ = blocks;
  }

  // By the helping thread (one at a time): sets up one piece of at most
  // kStep bytes, the first block first; false when every block is set up
  // as far as kLead beyond what is written (or the system cannot do it).
  bool prepareStep();

  static constexpr size_t kStep = size_t{2} << 20;  // one huge page
  static constexpr size_t kLead = size_t{2} << 20;

 private:
  std::mutex mutex_;
  std::array<Block, kBlocks> published_{};      // under mutex_
  std::array<Block, kBlocks> lastPublished_{};  // the writer's own copy
  // The helper's own: how far each block is set up.
  struct Progress {
    const void* begin = nullptr;
    size_t done = 0;
  };
  std::array<Progress, kBlocks> progress_{};
  bool possible_ = true;
};

}  // namespace gm::model
