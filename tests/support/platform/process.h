// Runs another program for a test with a hard time limit: its output is
// collected, and when the limit passes the program and everything it
// started are killed, so a hanging reader fails the test instead of CI.
//
//   gm::test::ProcessResult r = gm::test::runProcess({"/usr/bin/python3", "x.py"}, 30);
//   EXPECT_EQ(r.exitCode, 0) << r.errors;
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gm::test {

struct ProcessResult {
  int exitCode = -1;  // -1 when killed by a signal or not started
  int killedBy = 0;   // the signal that ended it, if one did
  bool timedOut = false;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// A signal sent to the program (not its children) once it has run for a
// while: a user's Ctrl-C, a kill.
struct Interruption {
  Interruption(int signal = 0, int afterMilliseconds = 0, std::string oncePathExists = {})
      : signal(signal), afterMilliseconds(afterMilliseconds), oncePathExists(std::move(oncePathExists)) {}
  int signal;  // 0: none
  int afterMilliseconds;
  // And not before something stands at this path (a file the program makes
  // once it is under way): a signal that must find the program ready for it
  // does not depend on how fast the machine starts it.
  std::string oncePathExists;
};

// `args[0]` is the program's path (no PATH search); `env` entries
// ("NAME=value") are added to the inherited environment. The program reads
// an empty standard input.
// The id of a process that runs as long as the test does: init (1) on
// POSIX; on Windows, which has no such process under a fixed id, the test's
// own.
unsigned aRunningProcessId();

ProcessResult runProcess(const std::vector<std::string>& args, int timeoutSeconds,
                         const std::vector<std::string>& env = {}, Interruption interruption = {});

// A program that runs beside the test until it is stopped (a file system
// served in the foreground, say), with its standard output and error going
// to `logFile` and an empty standard input. stop() or the destructor kills
// it and everything it started and waits for it, so that nothing outlives
// the test; stop() may be called from another thread than the one that
// started it, but only by one thread at a time.
class BackgroundProcess {
 public:
  BackgroundProcess(const std::vector<std::string>& args, const std::string& logFile);
  ~BackgroundProcess() { stop(); }
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;

  bool started() const { return process_ != kNone; }
  // Started and not ended yet (an ended one is not reaped before stop(), so
  // its id stays its own).
  bool running() const;
  void stop();

 private:
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t process_ = kNone;  // the process id; on Windows its handle
  std::intptr_t job_ = kNone;      // on Windows the job holding it and its children
};

}  // namespace gm::test
