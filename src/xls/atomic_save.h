// Saving a workbook so that a failure never leaves a broken file: the bytes
// go to a new temporary file in the target's folder, are flushed to disk,
// and the temporary is renamed over the target. Until the rename the target
// is untouched; after a failure the temporary is removed.
#pragma once

#include <string>

#include "model/workbook.h"
#include "platform/file_system.h"

namespace gm::xls {

// Who may read the saved file (platform/file_system.h).
using gm::FileAccess;

// The workbook stream goes to the temporary file while it is built, so a
// save needs only a few MiB besides the model.
//
// Throws gm::Error: 1004 for a model the format cannot hold (nothing is
// created; a workbook that would reach 2 GB is found only while it is
// written, and its temporary is removed); a file error otherwise (76 folder missing, 70 no permission,
// 61 disk full, 75 other) whose description names the file and the cause;
// 18 when a termination request stops it, up to the rename that replaces
// the target (from then on the workbook is saved whatever comes).
void saveWorkbookAtomically(const model::Workbook& workbook, const std::string& path,
                            FileSystem& fs = nativeFileSystem(), FileAccess access = FileAccess::kUsual);

}  // namespace gm::xls
