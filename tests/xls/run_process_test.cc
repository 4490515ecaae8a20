// The process runner the reader checks rely on: output, exit status, and a
// hard deadline that also ends what the program started.
#include <gtest/gtest.h>

#include <chrono>

#include "support/run_process.h"

namespace gm::test {
namespace {

TEST(RunProcess, CollectsOutputAndExitStatus) {
  ProcessResult r = runProcess({"/bin/sh", "-c", "echo out; echo err >&2; exit 3"}, 10);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.output, "out\n");
  EXPECT_EQ(r.errors, "err\n");
  EXPECT_EQ(runProcess({"/no/such/program"}, 10).exitCode, 127);
}

TEST(RunProcess, KillsAHangingProgramAndItsChildrenAtTheDeadline) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
  } cases[] = {
      {"hangs", {"/bin/sleep", "30"}},
      {"a child keeps the pipes open", {"/bin/sh", "-c", "sleep 30 & sleep 30"}},
      {"closes its pipes, then hangs", {"/bin/sh", "-c", "exec >/dev/null 2>&1; sleep 30"}},
  };
  for (const Case& c : cases) {
    auto start = std::chrono::steady_clock::now();
    ProcessResult r = runProcess(c.args, 1);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(r.timedOut) << c.label;
    EXPECT_EQ(r.exitCode, -1) << c.label;
    EXPECT_LT(seconds, 10) << c.label;
  }
}

}  // namespace
}  // namespace gm::test
