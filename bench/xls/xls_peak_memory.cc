// Peak memory of one save: resident memory after the model is built, the
// peak during the save, and the file's size.
//   build/bench/xls/xls_peak_memory mixed|full|distinct FOLDER
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "sample_models.h"
#include "support/platform/memory_use.h"
#include "xls/atomic_save.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s mixed|full|distinct FOLDER\n", argv[0]);
    return 2;
  }
  std::string which = argv[1];
  // Any word other than "mixed" or "distinct" builds the full mixed sheet.
  gm::model::Workbook wb =
      which == "mixed" ? gm::bench::mixedSheet(65535, 20) : gm::bench::fullSheet(which == "distinct");
  // Taken before the save while the model stays alive, so the later subtraction leaves what the
  // save added.
  long modelKb = gm::bench::residentKb();
  gm::bench::restartPeak();
  std::string path = std::string(argv[2]) + "/peak.xls";
  gm::xls::saveWorkbookAtomically(wb, path);
  long peakKb = gm::bench::peakResidentKb();
  std::error_code unreadable;
  uintmax_t fileBytes = std::filesystem::file_size(path, unreadable);
  // On failure file_size gives the largest uintmax_t, which would print as an enormous file.
  if (unreadable) fileBytes = 0;
  std::remove(path.c_str());
  double fileMb = static_cast<double>(fileBytes) / 1e6;
  // KiB to decimal megabytes, the file size's unit, so the ratio compares like with like: 10000
  // KiB is 10.24 MB.
  double extraMb = static_cast<double>(peakKb - modelKb) * 1024 / 1e6;
  std::printf("%s: model %.1f MB, peak %.1f MB, peak - model %.1f MB, file %.1f MB, (peak - model) / file %.2f\n",
              which.c_str(), modelKb * 1024 / 1e6, peakKb * 1024 / 1e6, extraMb, fileMb, extraMb / fileMb);
  return 0;
}
