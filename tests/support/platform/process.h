// Runs another program for a test with a hard time limit: its output is
// collected, and when the limit passes the program and everything it
// started are killed, so a hanging reader fails the test instead of CI.
//
//   gm::test::ProcessResult r = gm::test::runProcess({"/usr/bin/python3", "x.py"}, 30);
//   EXPECT_EQ(r.exitCode, 0) << r.errors;
#pragma once

#include <string>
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
  int signal = 0;  // none
  int afterMilliseconds = 0;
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

}  // namespace gm::test
