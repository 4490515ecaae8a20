#include "platform/posix/posix_desktop_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

extern char** environ;

namespace gm {

bool PosixDesktopOpener::open(const std::string& path) {
  // The program is started directly (no shell, so no character of the path
  // is interpreted) and not waited for: a detached thread waits for this one
  // child, so that it leaves no zombie behind however long the caller runs.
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
  if (rc != 0) return false;
  try {
    std::thread([pid] {
      while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the program runs all the same, and its entry
    // stays until this process ends.
  }
  return true;
}

DesktopOpener& nativeDesktopOpener() {
  static PosixDesktopOpener opener;
  return opener;
}

}  // namespace gm
