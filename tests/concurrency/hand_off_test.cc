// The hand-off must give the consumer every item in order on its own
// thread, never make more items than allowed, make the producer wait while
// all are in use, and stop both sides at the consumer's first failure.
#include "concurrency/hand_off.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace gm {
namespace {

struct Item {
  int value = 0;
};

TEST(HandOff, ConsumesEveryItemInOrderOnItsThreadReusingAFewItems) {
  std::vector<int> seen;
  std::set<std::thread::id> threads;
  std::set<const Item*> items;
  {
    HandOff<Item> handOff(3, [&](Item& item) {
      seen.push_back(item.value);
      threads.insert(std::this_thread::get_id());
    });
    for (int i = 0; i < 1000; ++i) {
      std::unique_ptr<Item> item = handOff.acquire();
      items.insert(item.get());
      item->value = i;
      handOff.submit(std::move(item));
      if (i == 500) handOff.drain();
    }
    handOff.drain();
    ASSERT_EQ(seen.size(), 1000u);  // read after drain(), before the thread stops
  }
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(seen[i], i);
  EXPECT_LE(items.size(), 3u);
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}

TEST(HandOff, TheProducerWaitsWhileEveryItemIsInUse) {
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  HandOff<Item> handOff(2, [&](Item&) { open.wait(); });
  handOff.submit(handOff.acquire());  // taken by the consumer, which waits at the gate
  std::unique_ptr<Item> second = handOff.acquire();
  // The question acquire() waits on, asked without waiting.
  EXPECT_EQ(handOff.tryAcquire(), nullptr) << "a third item while two are in use";
  std::atomic<bool> gotThird = false;
  std::thread producer([&] {
    handOff.submit(handOff.acquire());
    gotThird = true;
  });
  gate.set_value();  // the first item comes free
  producer.join();
  EXPECT_TRUE(gotThird);
  handOff.submit(std::move(second));
  handOff.drain();
}

TEST(HandOff, TheConsumersFailureStopsBothSides) {
  for (int failAt : {0, 1, 7}) {
    std::vector<int> seen;
    HandOff<Item> handOff(2, [&](Item& item) {
      if (item.value == failAt) throw std::runtime_error("consumer failed");
      seen.push_back(item.value);
    });
    int submitted = 0;
    bool thrown = false;
    try {
      for (; submitted < 100; ++submitted) {
        std::unique_ptr<Item> item = handOff.acquire();
        item->value = submitted;
        handOff.submit(std::move(item));
      }
    } catch (const std::runtime_error&) {
      thrown = true;
    }
    // However far the producer got, drain() reports the failure too.
    EXPECT_THROW(handOff.drain(), std::runtime_error) << failAt;
    EXPECT_TRUE(thrown || submitted == 100) << failAt;
    std::vector<int> before;
    for (int i = 0; i < failAt; ++i) before.push_back(i);
    EXPECT_EQ(seen, before) << "nothing after the failed item is consumed (" << failAt << ")";
  }
}

TEST(HandOff, AStopDropsWhatIsQueued) {
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  std::promise<void> started;
  std::atomic<int> consumed = 0;
  {
    HandOff<Item> handOff(4, [&](Item&) {
      if (consumed == 0) started.set_value();
      open.wait();
      ++consumed;
    });
    for (int i = 0; i < 4; ++i) handOff.submit(handOff.acquire());
    started.get_future().wait();
    // Stopped while the consumer is on the first item; the gate opens only
    // then, and the destructor waits for the consumer to end.
    handOff.stop();
    gate.set_value();
  }
  EXPECT_EQ(consumed, 1) << "the item being consumed, and none of the three queued";
}

}  // namespace
}  // namespace gm
