// runProcess on POSIX: fork and exec into a process group of its own, the
// two outputs read through pipes with poll, and the group killed at the
// deadline. BackgroundProcess: the same fork, its outputs into a file.
#include "support/platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace gm::test {

unsigned aRunningProcessId() { return 1; }

ProcessResult runProcess(const std::vector<std::string>& args, int timeoutSeconds, const std::vector<std::string>& env,
                         Interruption interruption) {
  ProcessResult result;
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return result;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return result;
  }
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);  // own process group: the kill reaches its children too
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    int devnull = ::open("/dev/null", O_RDONLY);
    if (devnull >= 0) ::dup2(devnull, 0);
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    // The program starts with the usual SIGPIPE, as from a shell, whatever
    // the test runner does with it (an ignored one would be inherited).
    ::signal(SIGPIPE, SIG_DFL);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  if (pid < 0) {
    ::close(out[0]);
    ::close(err[0]);
    return result;
  }
  ::setpgid(pid, pid);

  auto start = std::chrono::steady_clock::now();
  auto deadline = start + std::chrono::seconds(timeoutSeconds);
  auto interruptAt = start + std::chrono::milliseconds(interruption.afterMilliseconds);
  bool interruptPending = interruption.signal != 0;
  auto pathAwaited = [&] {
    struct stat st;
    return !interruption.oncePathExists.empty() && ::lstat(interruption.oncePathExists.c_str(), &st) != 0;
  };
  auto interruptIfDue = [&] {
    if (!interruptPending || std::chrono::steady_clock::now() < interruptAt || pathAwaited()) return;
    ::kill(pid, interruption.signal);
    interruptPending = false;
  };
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.output, &result.errors};
  int open = 2;
  char buf[65536];
  while (open > 0) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      result.timedOut = true;
      break;
    }
    if (interruptPending) {
      auto untilInterrupt =
          std::chrono::duration_cast<std::chrono::milliseconds>(interruptAt - std::chrono::steady_clock::now()).count();
      left = std::max<long long>(0, std::min<long long>(left, untilInterrupt));
      if (pathAwaited()) left = std::min<long long>(left, 2);
    }
    int n = ::poll(fds, 2, static_cast<int>(left));
    interruptIfDue();
    if (n < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
      if (got > 0) {
        sinks[i]->append(buf, static_cast<size_t>(got));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  if (result.timedOut) ::kill(-pid, SIGKILL);
  for (pollfd& f : fds)
    if (f.fd >= 0) ::close(f.fd);
  int status = 0;
  // After the pipes closed the program is ending; a program that closed
  // them early and hangs is killed at the deadline all the same.
  for (;;) {
    pid_t w = ::waitpid(pid, &status, result.timedOut ? 0 : WNOHANG);
    if (w == pid) break;
    if (w < 0) return result;
    if (std::chrono::steady_clock::now() >= deadline) {
      result.timedOut = true;
      ::kill(-pid, SIGKILL);
      continue;
    }
    ::usleep(2000);
  }
  if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (!result.timedOut && WIFSIGNALED(status)) result.killedBy = WTERMSIG(status);
  return result;
}

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& args, const std::string& logFile) {
  if (args.empty()) return;
  int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (log < 0) return;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    ::dup2(log, 1);
    ::dup2(log, 2);
    int devnull = ::open("/dev/null", O_RDONLY);
    if (devnull >= 0) ::dup2(devnull, 0);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(log);
  if (pid < 0) return;
  ::setpgid(pid, pid);
  process_ = pid;
}

bool BackgroundProcess::running() const {
  if (process_ == kNone) return false;
  siginfo_t info{};
  // WNOWAIT: an ended process stays a zombie, its id and group reserved.
  if (::waitid(P_PID, static_cast<id_t>(process_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
  return info.si_pid == 0;
}

void BackgroundProcess::stop() {
  if (process_ == kNone) return;
  const pid_t pid = static_cast<pid_t>(process_);
  ::kill(-pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  process_ = kNone;
}

}  // namespace gm::test
