// Termination requests: while a watch stands, SIGINT, SIGTERM and SIGHUP
// reach its callback on a thread of its own instead of ending the process;
// afterwards the previous handling is back.
#include "platform/termination.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "base/error.h"

namespace gm {
namespace {

TEST(TerminationWatch, SignalsReachTheCallbackAndThePreviousHandlingComesBack) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before[3];
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
  for (int i = 0; i < 3; ++i) ::sigaction(signals[i], &ignore, &before[i]);

  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<int> seen;
  {
    TerminationWatch watch([&](int signal) {
      std::lock_guard lock(mutex);
      seen.push_back(signal);
      arrived.notify_all();
    });
    EXPECT_EQ(TerminationWatch::requested(), 0);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) ::raise(s);
    std::unique_lock lock(mutex);
    arrived.wait_for(lock, std::chrono::seconds(10), [&] { return seen.size() == 3; });
    EXPECT_EQ(seen, (std::vector<int>{15, 2, 1}));
    EXPECT_EQ(TerminationWatch::requested(), 15) << "the first request is the one kept";
  }
  for (int i = 0; i < 3; ++i) {
    struct sigaction now {};
    ::sigaction(signals[i], &before[i], &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN) << signals[i];
  }
}

TEST(TerminationWatch, WithoutACallbackRequestsAreNotedAndThePreviousHandlingComesBack) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before;
  ::sigaction(SIGTERM, &ignore, &before);
  {
    TerminationWatch watch;
    EXPECT_EQ(TerminationWatch::requested(), 0);
    ::raise(SIGTERM);  // the handler has run when raise returns
    EXPECT_EQ(TerminationWatch::requested(), 15);
    EXPECT_THROW(TerminationWatch::stopIfRequested(), Error);
  }
  struct sigaction now {};
  ::sigaction(SIGTERM, &before, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
}

}  // namespace
}  // namespace gm
