// Linux: the resident sizes from /proc/self/status (VmRSS, VmHWM), the peak
// restarted through /proc/self/clear_refs.
#include "support/platform/memory_use.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace gm::bench {
namespace {

long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  return -1;
}

}  // namespace

long residentKb() { return statusKb("VmRSS:"); }

long peakResidentKb() { return statusKb("VmHWM:"); }

void restartPeak() {
  // "5" sets VmHWM to the current resident size.
  int fd = ::open("/proc/self/clear_refs", O_WRONLY);
  if (fd >= 0) {
    if (::write(fd, "5", 1) != 1) std::perror("clear_refs");
    ::close(fd);
  }
}

}  // namespace gm::bench
