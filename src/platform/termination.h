// Requests to end the program from outside: Ctrl-C, a termination request
// and the end of the terminal or session (SIGINT, SIGTERM and SIGHUP on
// POSIX; on Windows the console's Ctrl-C, Ctrl-Break, and its window closed,
// the user logging off or the system shutting down, reported as the same
// three signal numbers).
// While a watch stands they no longer end the process at once: each is
// noted, and the watch's callback, if it has one, runs on a thread of its
// own (never inside a signal handler), so that the program can stop at a
// safe point, clean up and end.
#pragma once

#include <functional>
#include <memory>

namespace gm {

class TerminationWatch {
 public:
  // Requests are only noted, for requested() and stopIfRequested(): no
  // thread is started, so the watch costs next to nothing to begin and end.
  TerminationWatch();
  // `onRequest` gets the request's signal number (2, 15 or 1); it runs on
  // the watch's thread, once per request.
  explicit TerminationWatch(std::function<void(int signal)> onRequest);
  // The previous handling comes back.
  ~TerminationWatch();
  TerminationWatch(const TerminationWatch&) = delete;
  TerminationWatch& operator=(const TerminationWatch&) = delete;

  // The signal number of the first request since the watch began, or 0.
  // Safe to ask from any thread.
  static int requested();

  // The check at a safe point of long work (each piece read or written):
  // once a request has come, throws gm::Error 18 (a user interrupt), so
  // that the work unwinds, removing what it made, and the program ends.
  static void stopIfRequested();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace gm
