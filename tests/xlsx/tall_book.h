// A tall sheet for the .xlsx writer's tests, whose XML takes many blocks,
// and the zip writePackage makes of a model.
#pragma once

#include <string>

#include "model/sheet_builder.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"
#include "xlsx/xlsx_package.h"
#include "xlsx/zip_writer.h"

namespace gm::test {

// Rows of eight texts, escapes and blanks among them: 3000 make about 1.7
// MB of XML, which blocks of 64 KiB cut in the middle of cells and rows.
inline model::Workbook tallBook(int32_t rows = 3000) {
  model::Workbook wb;
  model::Sheet& s = addSheet(wb, "明細", {}, model::kXlsxSheet);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < 8; ++c) {
      const std::string n = std::to_string(r * 8 + c);
      const std::string texts[] = {"0" + n, "東京都港区" + n, "a&b<" + n + ">", "_x" + n + "_", " " + n, "行\t" + n};
      s.setCell(r, c, wb.strings.intern(texts[(r + c) % 6]));
    }
  s.frozenTopRow = true;
  s.autoFilter = model::CellRange{0, rows - 1, 0, 7};
  addSheet(wb, "二", {{0, 0, "x"}}, model::kXlsxSheet);
  return wb;
}

// The zip writePackage makes of `wb`, as its bytes.
inline std::string packageOf(const model::Workbook& wb, const xlsx::PackageOptions& options) {
  TempDir dir;
  const std::string path = dir / "package.zip";
  OutputFile file = nativeFileSystem().createNew(path, FileAccess::kOwnerOnly);
  {
    xlsx::ZipWriter zip(file, path);
    xlsx::writePackage(wb, zip, options);
    zip.close();
  }
  file.close();
  return TempDir::read(path);
}

}  // namespace gm::test
