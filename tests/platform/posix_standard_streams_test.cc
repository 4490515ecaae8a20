// The standard streams as the converter needs them: whether standard error
// is a terminal, and reading standard input so that a termination request
// ends the wait. Each test puts its own pipe or terminal in the place of
// the stream and restores it.
#include "platform/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "base/error.h"
#include "platform/termination.h"
#include "support/thread_in_call.h"

namespace gm {
namespace {

// Runs `body` with descriptor `fd` replaced by `replacement`.
void withDescriptor(int fd, int replacement, const std::function<void()>& body) {
  int saved = ::dup(fd);
  ASSERT_GE(saved, 0);
  ::dup2(replacement, fd);
  body();
  ::dup2(saved, fd);
  ::close(saved);
}

TEST(StandardStreams, StandardErrorIsATerminalOnlyWhenItIsOne) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  withDescriptor(STDERR_FILENO, pipe[1], [] { EXPECT_FALSE(standardErrorIsTerminal()); });
  ::close(pipe[0]);
  ::close(pipe[1]);

  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) GTEST_SKIP() << "no pseudo-terminal to test with";
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  withDescriptor(STDERR_FILENO, terminal, [] { EXPECT_TRUE(standardErrorIsTerminal()); });
  ::close(terminal);
  ::close(master);
}

TEST(StandardStreams, ReadsStandardInputToItsEnd) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  ASSERT_EQ(::write(pipe[1], "a,b\r\n", 5), 5);
  ::close(pipe[1]);
  withDescriptor(STDIN_FILENO, pipe[0], [] {
    char buffer[16];
    ASSERT_EQ(readStandardInput(buffer, sizeof buffer), 5u);
    EXPECT_EQ(std::string(buffer, 5), "a,b\r\n");
    EXPECT_EQ(readStandardInput(buffer, sizeof buffer), 0u);
  });
  ::close(pipe[0]);
}

bool isPoll(long number) {
#ifdef SYS_poll
  if (number == SYS_poll) return true;
#endif
  return number == SYS_ppoll;
}

// The writer keeps the pipe open and sends nothing, and the request comes
// while the read waits: a plain read would go on waiting (signals restart
// it). Should the read not end, the writer's end is closed after a while,
// so that the test fails rather than hangs.
TEST(StandardStreams, ATerminationRequestEndsTheWaitForInput) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  TerminationWatch watch([](int) {});
  std::mutex mutex;
  std::condition_variable ended;
  bool readEnded = false;
  const pid_t reader = static_cast<pid_t>(::syscall(SYS_gettid));
  std::thread requester([&] {
    // The request comes once the reader waits in the kernel (not before the
    // read began, which the read's first look would catch on its own).
    test::waitUntilThreadWaitsIn(reader, isPoll);
    ::kill(::getpid(), SIGINT);
    std::unique_lock lock(mutex);
    ended.wait_for(lock, std::chrono::seconds(5), [&] { return readEnded; });
    ::close(pipe[1]);
  });
  withDescriptor(STDIN_FILENO, pipe[0], [&] {
    char buffer[16];
    try {
      readStandardInput(buffer, sizeof buffer);
      ADD_FAILURE() << "the read ended without the request";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), err::kUserInterrupt);
    }
  });
  {
    std::lock_guard lock(mutex);
    readEnded = true;
  }
  ended.notify_all();
  requester.join();
  ::close(pipe[0]);
}

}  // namespace
}  // namespace gm
