// Writes a workbook model as an Excel workbook (.xlsx, Office Open XML)
// through libxlsxwriter in its constant-memory mode: each row goes out as
// soon as its cells are in, so a save needs little memory besides the
// model whatever the sheet's size (the library keeps the sheet's XML in an
// unnamed temporary file until it zips it). Those files and the zip itself
// are made in the temporary folder ($TMPDIR), which needs room for the
// sheets' XML and the workbook; the zip is then copied front to back beside
// the target. Every cell is a text cell with the text format "@" (built-in
// format 49) in the font of the .xls workbook, "ＭＳ Ｐゴシック" 11 pt; the
// columns keep their widths on screen, and the autofilter, the frozen first
// row, the selection, the sheet names and the active sheet are written as
// the model holds them.
//
//   gm::xlsx::saveXlsxAtomically(workbook, "/data/list.xlsx");
#pragma once

#include <string>

#include "platform/file_ops.h"
#include "xls/workbook.h"

namespace gm::xlsx {

// The checks of xls::validateSheets for a sheet of 1,048,576 rows × 16,384
// columns; gm::Error 1004 with a description for the user when the model
// breaks one.
void validateXlsxWorkbook(const xls::Workbook& workbook);

// Saves as saveWorkbookAtomically (xls/atomic_save.h) does: the file goes
// to a temporary in the target's folder, which replaces the target only
// once it is complete (and is removed after a failure). Throws gm::Error:
// 1004 for a model the format cannot hold or when libxlsxwriter cannot be
// loaded (both before any file exists); a file
// error (61 disk full, 70 no permission, 76 folder missing, 75 other)
// naming the file when it cannot be written; 18 when a termination request
// stops it (between two rows, or up to the rename that replaces the
// target: from then on the workbook is saved whatever comes).
void saveXlsxAtomically(const xls::Workbook& workbook, const std::string& path, FileOps& ops = nativeFileOps(),
                        FileAccess access = FileAccess::kUsual);

}  // namespace gm::xlsx
