#include "platform/process.h"

#include <sched.h>
#include <unistd.h>

#include <climits>

#include "common/path_parts.h"

namespace gm {

std::string NativeProcessInfo::programFolder() {
  char buffer[PATH_MAX];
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

std::string currentFolder() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? buffer : ".";
}

unsigned currentProcessId() { return static_cast<unsigned>(::getpid()); }

bool moreThanOneCore() {
  cpu_set_t cpus;
  if (::sched_getaffinity(0, sizeof cpus, &cpus) != 0) return false;
  return CPU_COUNT(&cpus) > 1;
}

}  // namespace gm
