/*
 * Answers questions about the running process and its machine; where a system call fails, a
 * fallback such as "." or one core is returned, not an error.
 */
#include "platform/process.h"

#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

#include "platform/path_parts.h"

namespace gm {

std::string NativeProcessInfo::programFolder() {
  char buffer[PATH_MAX];
  // readlink writes no final NUL, so the string is built from the length it returns.
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  return folderOf(std::string(buffer, static_cast<size_t>(n)));
}

std::string NativeProcessInfo::commandLine() {
  std::string line;
  for (size_t i = 0; i < arguments_.size(); ++i) {
    if (i) line += ' ';
    line += arguments_[i];
  }
  return line;
}

std::vector<std::string> programArguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

std::string currentFolder() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? buffer : ".";
}

unsigned currentProcessId() { return static_cast<unsigned>(::getpid()); }

std::string machineName() {
  // Zeroed and filled one byte short, so that a name cut to fit still ends in NUL.
  char name[HOST_NAME_MAX + 1] = {};
  return ::gethostname(name, sizeof name - 1) == 0 ? name : "";
}

bool processRunning(unsigned processId) {
  // kill() takes 0 and negative ids as process groups, so ids that would turn into those are
  // refused first.
  if (processId == 0 || processId > static_cast<unsigned>(INT32_MAX)) return false;
  // Signal 0 only checks and sends nothing; EPERM means the process exists but may not be
  // signalled.
  return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
}

bool moreThanOneCore() {
  cpu_set_t cpus;
  if (::sched_getaffinity(0, sizeof cpus, &cpus) != 0) return false;
  return CPU_COUNT(&cpus) > 1;
}

unsigned usableCores() {
  cpu_set_t cpus;
  if (::sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 1;
  return static_cast<unsigned>(std::max(CPU_COUNT(&cpus), 1));
}

}  // namespace gm
