#include "platform/posix/posix_desktop_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/path_parts.h"

extern char** environ;

namespace gm {
namespace {

constexpr int kXdgOpenToolMissing = 3;

// The child's end, as its reaper saw it; shared, since the reaper may
// outlive the call that waits for it.
struct ChildEnd {
  std::mutex mutex;
  std::condition_variable reported;
  bool ended = false;
  bool known = false;  // false when someone else reaped it
  int status = 0;      // waitpid's
};

OpenOutcome outcomeOf(const std::string& program, int status) {
  if (WIFEXITED(status)) {
    int code = WEXITSTATUS(status);
    if (code == 0) return OpenOutcome::started();
    if (code == kXdgOpenToolMissing) return OpenOutcome::noProgram();
    return OpenOutcome::failed(Message(MessageId::kOpenerExitCode, {program, code}));
  }
  if (WIFSIGNALED(status)) return OpenOutcome::failed(Message(MessageId::kOpenerSignal, {program, WTERMSIG(status)}));
  return OpenOutcome::started();
}

}  // namespace

OpenOutcome PosixDesktopOpener::open(const std::string& path) {
  // The program is started directly (no shell, so no character of the path
  // is interpreted). A detached thread waits for this one child, so that it
  // leaves no zombie behind however long either runs, and reports its end.
  // There is no SIGCHLD handler; other children are left to their waiters.
  std::string programCopy = program_;
  std::string pathCopy = path;
  char* argv[] = {programCopy.data(), pathCopy.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid;
  int rc = posix_spawnp(&pid, programCopy.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc == ENOENT) return OpenOutcome::noProgram();  // no xdg-open: nothing to pick a program
  if (rc != 0)
    return OpenOutcome::failed(Message(MessageId::kOpenerNotStarted, {fileNameOf(program_), std::strerror(rc)}));

  auto end = std::make_shared<ChildEnd>();
  try {
    std::thread([pid, end] {
      int status = 0;
      pid_t reaped;
      while ((reaped = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
      }
      std::lock_guard<std::mutex> lock(end->mutex);
      end->ended = true;
      end->known = reaped == pid;
      end->status = status;
      end->reported.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the program runs all the same, its entry stays
    // until this process ends, and its verdict goes unheard.
    return OpenOutcome::started();
  }
  std::unique_lock<std::mutex> lock(end->mutex);
  if (!end->reported.wait_for(lock, verdictWait_, [&] { return end->ended; })) return OpenOutcome::started();
  if (!end->known) return OpenOutcome::started();
  return outcomeOf(fileNameOf(program_), end->status);
}

DesktopOpener& nativeDesktopOpener() {
  static PosixDesktopOpener opener;
  return opener;
}

}  // namespace gm
