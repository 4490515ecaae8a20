// Writes a workbook model as an Excel workbook (.xlsx, Office Open XML).
// Every cell is a text cell with the text format "@" (built-in format 49)
// in the font of the .xls workbook, "ＭＳ Ｐゴシック" 11 pt (the model's
// default font, model/default_font.h); the columns keep their widths on
// screen, and the autofilter, the frozen first row, the selection, the
// sheet names and the active sheet are written as the model holds them
// (xlsx_package.h says how the file is made).
//
// The zip is made in the temporary folder ($TMPDIR, which needs room for
// the workbook): its members' headers are filled in after the members, and
// the file beside the target is written front to back only, as some file
// systems need (fusefat refuses a write at the end of a file after one
// within it); the finished zip is copied there. A save needs little memory
// besides the model whatever the sheet's size: a few blocks of XML per
// core.
//
//   gm::xlsx::saveXlsxAtomically(workbook, "/data/list.xlsx");
#pragma once

#include <string>

#include "model/workbook.h"
#include "platform/file_system.h"
#include "xlsx/creation_time.h"

namespace gm::xlsx {

// The checks of model::validateSheets for a sheet of 1,048,576 rows ×
// 16,384 columns (the format adds none of its own); gm::Error 1004 with a
// description for the user when the model breaks one.
void validateXlsxWorkbook(const model::Workbook& workbook);

// Saves as saveWorkbookAtomically (xls/atomic_save.h) does: the file goes
// to a temporary in the target's folder, which replaces the target only
// once it is complete (and is removed after a failure). `created` is the
// workbook's creation time, in its properties and its zip entries (a fixed
// time gives the same bytes for the same model). Throws gm::Error: 1004 for
// a model the format cannot hold (before any file exists), or for a text
// that its escapes make longer than a cell holds; a file error (61 disk
// full, 70 no permission, 76 folder missing, 75 other) naming the file
// when it cannot be written; 18 when a termination request stops it
// (between two blocks of a sheet, or up to the rename that replaces the
// target: from then on the workbook is saved whatever comes).
void saveXlsxAtomically(const model::Workbook& workbook, const std::string& path, FileSystem& fs = nativeFileSystem(),
                        FileAccess access = FileAccess::kUsual, UnixSeconds created = creationTimeNow());

}  // namespace gm::xlsx
