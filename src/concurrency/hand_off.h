// Hands items from one producing thread to a consumer on a thread of its
// own, in order, through a fixed number of reusable items: the producer
// fills one while the consumer takes those filled before, and waits while
// every item is in use, so memory stays bounded whatever the input.
//
//   producer: item = acquire(); fill *item; submit(std::move(item)); ...; drain()
//   consumer: consume(*item) for each item submitted, then the item is free
//
// The consumer's first exception stops the hand-off: nothing queued after
// it is consumed, and the producer's next acquire() and drain() rethrow it.
// The destructor stops the thread and drops what is still queued.
//
// Used by the import's pipeline (batches of cells) and the save's writer
// thread (copies of byte chunks).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace gm {

template <class Item>
class HandOff {
 public:
  using Consume = std::function<void(Item&)>;

  // At most `items` items exist (at least 1), made as they are first needed.
  HandOff(size_t items, Consume consume) : items_(items), consume_(std::move(consume)), thread_([this] { work(); }) {}
  ~HandOff() {
    stop();
    thread_.join();
  }
  HandOff(const HandOff&) = delete;
  HandOff& operator=(const HandOff&) = delete;

  // Tells the consumer to stop after the item it is on: what is queued is
  // dropped, unconsumed. The destructor does it too, then waits for the
  // consumer's thread to end.
  void stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
  }

  // An item to fill: one the consumer is done with (as it left it), or a new
  // one while fewer than `items` exist. Waits while all are in use.
  std::unique_ptr<Item> acquire() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !free_.empty() || made_ < items_ || failure_; });
    return take(lock);
  }
  // The same without waiting: nothing while all are in use.
  std::unique_ptr<Item> tryAcquire() {
    std::unique_lock lock(mutex_);
    if (free_.empty() && made_ == items_ && !failure_) return nullptr;
    return take(lock);
  }

  // Queues a filled item for the consumer.
  void submit(std::unique_ptr<Item> item) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(item));
    }
    changed_.notify_all();
  }

  // Waits until the consumer has taken every item submitted.
  void drain() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return (queue_.empty() && !busy_) || failure_; });
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  // Under `lock`, with an item free, one to make, or the failure to rethrow.
  std::unique_ptr<Item> take(std::unique_lock<std::mutex>& lock) {
    if (failure_) std::rethrow_exception(failure_);
    if (!free_.empty()) {
      std::unique_ptr<Item> item = std::move(free_.back());
      free_.pop_back();
      return item;
    }
    ++made_;
    lock.unlock();
    return std::make_unique<Item>();
  }

  void work() {
    for (;;) {
      std::unique_ptr<Item> item;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !queue_.empty() || stopping_; });
        if (stopping_) return;
        item = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
      }
      try {
        consume_(*item);
      } catch (...) {
        std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
        queue_.clear();
        busy_ = false;
        changed_.notify_all();
        return;
      }
      {
        std::lock_guard lock(mutex_);
        free_.push_back(std::move(item));
        busy_ = false;
      }
      changed_.notify_all();
    }
  }

  const size_t items_;
  Consume consume_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<Item>> free_;  // under mutex_
  size_t made_ = 0;                          // under mutex_
  std::deque<std::unique_ptr<Item>> queue_;  // under mutex_
  bool busy_ = false;                        // an item is being consumed, under mutex_
  bool stopping_ = false;                    // under mutex_
  std::exception_ptr failure_;               // under mutex_
  std::thread thread_;                       // last: starts once the rest is ready
};

}  // namespace gm
