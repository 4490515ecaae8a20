// Peak memory of one save: resident memory after the model is built, the
// peak during the save, and the file's size.
//   build/bench/xls/xls_peak_memory mixed|full|distinct FOLDER
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "sample_models.h"
#include "xls/atomic_save.h"

namespace {

long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  return -1;
}

// Makes VmHWM start again from the current resident size.
void resetPeak() {
  int fd = ::open("/proc/self/clear_refs", O_WRONLY);
  if (fd >= 0) {
    if (::write(fd, "5", 1) != 1) std::perror("clear_refs");
    ::close(fd);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s mixed|full|distinct FOLDER\n", argv[0]);
    return 2;
  }
  std::string which = argv[1];
  gm::xls::Workbook wb = which == "mixed" ? gm::bench::mixedSheet(65535, 20) : gm::bench::fullSheet(which == "distinct");
  long modelKb = statusKb("VmRSS:");
  resetPeak();
  std::string path = std::string(argv[2]) + "/peak.xls";
  gm::xls::saveWorkbookAtomically(wb, path);
  long peakKb = statusKb("VmHWM:");
  struct stat st{};
  ::stat(path.c_str(), &st);
  std::remove(path.c_str());
  double fileMb = static_cast<double>(st.st_size) / 1e6;
  double extraMb = static_cast<double>(peakKb - modelKb) * 1024 / 1e6;
  std::printf("%s: model %.1f MB, peak %.1f MB, peak - model %.1f MB, file %.1f MB, (peak - model) / file %.2f\n",
              which.c_str(), modelKb * 1024 / 1e6, peakKb * 1024 / 1e6, extraMb, fileMb, extraMb / fileMb);
  return 0;
}
