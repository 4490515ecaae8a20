#include "platform/standard_streams.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "base/file_error.h"
#include "platform/termination.h"

namespace gm {

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

bool standardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

void failWritesToBrokenPipes() {
  // A handler that does nothing rather than SIG_IGN: an ignored SIGPIPE
  // would be handed down to the programs the process starts (the desktop
  // opener's), while a handler goes back to the default at exec.
  struct sigaction action {};
  action.sa_handler = [](int) {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGPIPE, &action, nullptr);
}

size_t readStandardInput(char* buffer, size_t capacity) {
  // Signals restart a blocked read (the termination watch asks for that),
  // so the wait is a poll in short steps that looks at the requests in
  // between. A regular file is always ready: it costs nothing there.
  constexpr int kStepMilliseconds = 100;
  for (;;) {
    TerminationWatch::stopIfRequested();
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    int polled = ::poll(&ready, 1, kStepMilliseconds);
    if (polled == 0 || (polled < 0 && errno == EINTR)) continue;
    ssize_t n = ::read(STDIN_FILENO, buffer, capacity);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno == EINTR || errno == EAGAIN) continue;
    throw FileError::ofReading(errno, "standard input");
  }
}

}  // namespace gm
