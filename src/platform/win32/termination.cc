#include "platform/termination.h"

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "base/error.h"

namespace gm {
namespace {

// The console's events as the signal numbers the watch reports: Ctrl-C is
// SIGINT, Ctrl-Break the termination request (SIGTERM), and the console
// window closed, the user logging off or the system shutting down are the
// end of the session (SIGHUP).
constexpr int kInterrupt = 2, kTerminate = 15, kHangUp = 1;

int signalOf(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT: return kInterrupt;
    case CTRL_BREAK_EVENT: return kTerminate;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: return kHangUp;
    default: return 0;
  }
}

// Windows runs the handler on a thread of its own, so it may lock and
// wait, unlike a POSIX signal handler; it hands each request on to the
// watch's thread all the same, so that the callback runs where it does on
// POSIX. The queue is never destroyed: a handler that began just before
// the watch ended may still reach it.
struct Requests {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<int> pending;
  bool watching = false;
  bool toCallback = false;  // a watch's thread takes what is pending
  bool stopping = false;
};

std::atomic<int> gRequested{0};
Requests gRequests;
// Set once a handler waits for the end of the process (below): it holds the
// console's lock of its handlers meanwhile, which unregistering would wait
// for.
std::atomic<bool> gHandlerWaitsForTheEnd{false};

BOOL WINAPI onConsoleEvent(DWORD event) {
  int signal = signalOf(event);
  if (signal == 0) return FALSE;  // the next handler's, or Windows' own
  {
    std::lock_guard lock(gRequests.mutex);
    if (!gRequests.watching) return FALSE;
    int expected = 0;
    gRequested.compare_exchange_strong(expected, signal);
    if (gRequests.toCallback) gRequests.pending.push_back(signal);
  }
  gRequests.arrived.notify_one();
  // Once this returns, Windows ends the process at once for a closed
  // console, a log-off or a shutdown (it waits some seconds at most, then
  // ends it anyway). Waiting here gives the program that time to stop at
  // its safe point, clean up and end by itself, which ends this thread too.
  if (signal == kHangUp) {
    gHandlerWaitsForTheEnd = true;
    ::Sleep(INFINITE);
  }
  return TRUE;
}

}  // namespace

struct TerminationWatch::State {
  std::thread thread;
};

TerminationWatch::TerminationWatch() : state_(std::make_unique<State>()) {
  {
    std::lock_guard lock(gRequests.mutex);
    gRequested = 0;
    gRequests.pending.clear();
    gRequests.stopping = false;
    gRequests.toCallback = false;
    gRequests.watching = true;
  }
  if (!::SetConsoleCtrlHandler(onConsoleEvent, TRUE)) {
    // No watch: the requests keep their usual effect.
  }
}

TerminationWatch::TerminationWatch(std::function<void(int)> onRequest) : state_(std::make_unique<State>()) {
  {
    std::lock_guard lock(gRequests.mutex);
    gRequested = 0;
    gRequests.pending.clear();
    gRequests.stopping = false;
    gRequests.toCallback = true;
    gRequests.watching = true;
  }
  state_->thread = std::thread([onRequest = std::move(onRequest)] {
    std::unique_lock lock(gRequests.mutex);
    for (;;) {
      gRequests.arrived.wait(lock, [] { return gRequests.stopping || !gRequests.pending.empty(); });
      if (gRequests.stopping) return;
      int signal = gRequests.pending.front();
      gRequests.pending.pop_front();
      lock.unlock();
      onRequest(signal);
      lock.lock();
    }
  });
  if (!::SetConsoleCtrlHandler(onConsoleEvent, TRUE)) {
    // No watch: the requests keep their usual effect.
  }
}

TerminationWatch::~TerminationWatch() {
  // The process is ending: the handler stays, and answers no more.
  if (!gHandlerWaitsForTheEnd) ::SetConsoleCtrlHandler(onConsoleEvent, FALSE);
  {
    std::lock_guard lock(gRequests.mutex);
    gRequests.watching = false;
    gRequests.stopping = true;
  }
  gRequests.arrived.notify_one();
  if (state_->thread.joinable()) state_->thread.join();
}

int TerminationWatch::requested() { return gRequested.load(); }

void TerminationWatch::stopIfRequested() {
  if (gRequested.load(std::memory_order_relaxed) != 0) throw Error(err::kUserInterrupt);
}

}  // namespace gm
