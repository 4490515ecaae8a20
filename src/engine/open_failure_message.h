// The warning when the workbook was saved but the desktop did not open it:
// without it, a run that shows no window of its own (the desktop program's
// one-shot run) would end without any sign of the workbook. It says that
// the workbook (or, when it was never saved as it stands, its recovery
// copy) was saved, gives the file's path in the system's own form on a
// line of its own (so that a box that wraps its text never breaks it
// inside a name), and says why it did not open:
//
//   ブックを保存しましたが、開くプログラムが見つかりません。
//   C:\Users\sato\Documents\list.xls
//   .xls ファイルを開くプログラムが設定されていません。
#pragma once

#include <string>

#include "base/message.h"
#include "platform/desktop_opener.h"

namespace gm::engine {

// The title of the export's boxes about showing the workbook.
inline constexpr const char* kOpenFailureTitle = "Excelファイル表示";

// The warning for an `outcome` of kNoProgram or kFailed; `recoveryCopy`
// when `path` is the recovery copy.
Message openFailureMessage(const std::string& path, bool recoveryCopy, const OpenOutcome& outcome);

}  // namespace gm::engine
