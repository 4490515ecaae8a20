// Running the readers nobody here wrote on our files, for the tests that
// read .xls and .xlsx files back: LibreOffice headless (its own profile
// folder in the test's folder), the CSV it should write for a model, and
// the members of the zip and gzip files the readers write.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/workbook.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace gm::test {

// The lines, each followed by a line feed.
inline std::string join(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

inline std::string csvOf(const model::Workbook& wb, size_t sheetIndex) {
  // LibreOffice writes the rectangle from A1 to the last used cell; every
  // text quoted (the "quote all text cells" option), quotes doubled.
  const model::Sheet& s = wb.sheets[sheetIndex];
  std::optional<model::CellRange> used = s.usedRange();
  std::string out;
  for (int32_t r = 0; used && r <= used->lastRow; ++r) {
    for (int32_t c = 0; c <= used->lastCol; ++c) {
      if (c) out += ',';
      uint32_t id = s.cell(r, c);
      if (id == model::Sheet::kNoCell) continue;
      std::string t(wb.strings.at(id));
      out += '"';
      for (char ch : t) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
      out += '"';
    }
    out += '\n';
  }
  return out;
}

// Converts `files` to `format` into dir/out, with a hard timeout. The
// names LibreOffice gives the files it writes (a CSV file is named after its
// sheet, "features-売上データ.csv") pass through the locale's character set:
// under the POSIX locale of a login without LANG it writes no file and
// still exits with 0, so it runs under C.UTF-8, whatever the caller's.
inline ProcessResult soffice(const TempDir& dir, const std::string& format, const std::vector<std::string>& files) {
  std::vector<std::string> args = {"/usr/bin/env",
                                   "LC_ALL=C.UTF-8",
                                   "/usr/bin/timeout",
                                   "-k",
                                   "5",
                                   "90",
                                   "/usr/bin/soffice",
                                   "-env:UserInstallation=file://" + dir / "lo-profile",
                                   "--headless",
                                   "--norestore",
                                   "--convert-to",
                                   format,
                                   "--outdir",
                                   dir / "out"};
  args.insert(args.end(), files.begin(), files.end());
  return runProcess(args, 100);
}

inline std::string unzipMember(const std::string& zip, const std::string& member) {
  ProcessResult r = runProcess(
      {"/usr/bin/python3", "-c",
       "import sys,zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode())", zip, member},
      30);
  return r.output;
}

inline std::string gunzip(const std::string& path) {
  return runProcess({"/usr/bin/python3", "-c",
                     "import gzip,sys; sys.stdout.write(gzip.open(sys.argv[1]).read().decode())", path},
                    30)
      .output;
}

}  // namespace gm::test
