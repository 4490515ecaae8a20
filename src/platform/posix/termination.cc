#include "platform/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iterator>
#include <thread>

#include "base/error.h"

namespace gm {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler may touch only these: a lock-free atomic and the pipe's
// writing end.
std::atomic<int> gRequested{0};
std::atomic<int> gPipeIn{-1};

void onSignal(int signal) {
  int saved = errno;
  int expected = 0;
  gRequested.compare_exchange_strong(expected, signal);
  char byte = static_cast<char>(signal);
  if (int pipeIn = gPipeIn.load(); pipeIn >= 0) {
    [[maybe_unused]] ssize_t n = ::write(pipeIn, &byte, 1);
  }
  errno = saved;
}

}  // namespace

struct TerminationWatch::State {
  bool watching = false;
  int pipe[2] = {-1, -1};  // with a callback: to its thread
  struct sigaction previous[std::size(kSignals)] = {};
  std::thread thread;

  void handleSignals() {
    gRequested = 0;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &previous[i]);
    watching = true;
  }
};

TerminationWatch::TerminationWatch() : state_(std::make_unique<State>()) { state_->handleSignals(); }

TerminationWatch::TerminationWatch(std::function<void(int)> onRequest) : state_(std::make_unique<State>()) {
  if (::pipe2(state_->pipe, O_CLOEXEC) != 0) return;  // no watch: the signals keep their usual effect
  // The handler must never wait: with the pipe full, a request is still
  // noted in gRequested.
  ::fcntl(state_->pipe[1], F_SETFL, O_NONBLOCK);
  gPipeIn = state_->pipe[1];
  // A byte per request, the signal's number; a 0 byte ends the thread.
  state_->thread = std::thread([fd = state_->pipe[0], onRequest = std::move(onRequest)] {
    for (;;) {
      char byte;
      ssize_t n = ::read(fd, &byte, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || byte == 0) return;
      onRequest(static_cast<unsigned char>(byte));
    }
  });
  state_->handleSignals();
}

TerminationWatch::~TerminationWatch() {
  if (!state_->watching) return;
  for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &state_->previous[i], nullptr);
  if (!state_->thread.joinable()) return;
  char stop = 0;
  while (::write(state_->pipe[1], &stop, 1) < 0 && errno == EINTR) {
  }
  state_->thread.join();
  gPipeIn = -1;
  ::close(state_->pipe[0]);
  ::close(state_->pipe[1]);
}

int TerminationWatch::requested() { return gRequested.load(); }

void TerminationWatch::stopIfRequested() {
  if (gRequested.load(std::memory_order_relaxed) != 0) throw Error(err::kUserInterrupt);
}

}  // namespace gm
