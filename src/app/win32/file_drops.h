// Files dropped from Explorer (WM_DROPFILES) as the main window's
// presenter takes them: every name of the dropped list in order, each a
// full path, read as UTF-16 and turned into the program's UTF-8 once. A
// name that cannot be read stays empty.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include "app/frm_main.h"

namespace gm::win32 {

DroppedFiles droppedFilesOf(HDROP drop);

}  // namespace gm::win32
