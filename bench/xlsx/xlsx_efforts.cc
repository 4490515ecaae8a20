// The .xlsx writer's deflate settings side by side, for the choice of
// kSheetEffort (src/xlsx/xlsx_package.h): the model of a decoded-cells file
// (the floor's input, see peers_xlsx) saved once with each setting, timed,
// the workbook's size against level 6's, and the save's own peak memory
// (resident peak less the model's).
//
//   build/bench/xlsx/xlsx_efforts CELLS FOLDER
//
// Runs on the cores it is given (taskset), with one compressing thread per
// core as the converter has.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "support/platform/memory_use.h"
#include "xlsx/xlsx_package.h"
#include "xlsx/zip_writer.h"

namespace {

using gm::xlsx::DeflateEffort;

// The cells file as the converter's model holds an import: a row a line,
// TABs between cells, every text interned in order of first use.
gm::model::Workbook modelOf(const std::string& path) {
  gm::model::Workbook wb;
  wb.sheets.emplace_back(gm::model::kXlsxSheet);
  gm::model::Sheet& sheet = wb.sheets.back();
  sheet.name = "Sheet1";
  std::ifstream in(path, std::ios::binary);
  std::string line;
  int32_t row = 0, lastCol = 0;
  for (; std::getline(in, line); ++row) {
    int32_t col = 0;
    for (size_t start = 0;; ++col) {
      const size_t tab = line.find('\t', start);
      const std::string_view text = std::string_view(line).substr(start, tab - start);
      if (!text.empty()) sheet.setCell(row, col, wb.strings.intern(text));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    lastCol = std::max(lastCol, col);
  }
  sheet.frozenTopRow = true;
  if (row) sheet.autoFilter = gm::model::CellRange{0, row - 1, 0, lastCol};
  return wb;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s CELLS FOLDER\n", argv[0]);
    return 2;
  }
  const gm::model::Workbook wb = modelOf(argv[1]);
  const long modelKb = gm::bench::residentKb();
  const std::string path = std::string(argv[2]) + "/efforts.xlsx";
  struct Setting {
    const char* name;
    DeflateEffort effort;
  };
  const Setting settings[] = {
      {"level 1", {1}},
      {"level 2", {2}},
      {"level 3", {3}},
      {"level 4", {4}},
      {"level 5", {5}},
      {"level 6", {6}},
      {"level 1, lazy 16, nice 64, chain 8 (kSheetEffort)", gm::xlsx::kSheetEffort},
  };
  struct Result {
    double seconds;
    uintmax_t bytes;
    double peakMb;
  };
  std::vector<Result> results;
  for (const Setting& s : settings) {
    gm::bench::restartPeak();
    const auto start = std::chrono::steady_clock::now();
    {
      std::remove(path.c_str());
      gm::OutputFile file = gm::nativeFileSystem().createNew(path, gm::FileAccess::kOwnerOnly);
      gm::xlsx::ZipWriter zip(file, path);
      gm::xlsx::PackageOptions options;
      options.created = 1798201800;
      options.workers = gm::xlsx::compressingWorkers();
      options.sheetEffort = s.effort;
      gm::xlsx::writePackage(wb, zip, options);
      zip.close();
      file.close();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long peakKb = gm::bench::peakResidentKb();
    std::error_code unreadable;
    results.push_back(
        {seconds, std::filesystem::file_size(path, unreadable), static_cast<double>(peakKb - modelKb) / 1024});
  }
  std::printf("%-52s %9s %12s %9s %15s\n", "deflate", "seconds", "bytes", "/ level 6", "save's peak MiB");
  for (size_t i = 0; i < results.size(); ++i)
    std::printf("%-52s %9.3f %12ju %9.3f %15.1f\n", settings[i].name, results[i].seconds, results[i].bytes,
                static_cast<double>(results[i].bytes) / static_cast<double>(results[5].bytes), results[i].peakMb);
  std::remove(path.c_str());
  return 0;
}
