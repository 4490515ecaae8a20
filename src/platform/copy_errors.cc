/*
 * Builds the error for a source that changed mid-copy, quoting its path before fixed Japanese
 * text.
 */
#include "platform/copy_errors.h"

namespace gm {

Error sourceChangedWhileCopied(const std::string& from) {
  return Error(err::kPathFileAccess, "'" + from +
                                         "' はコピーしている間に変更されました。"
                                         "ファイルへの書き込みが終わってから、もう一度変換してください。");
}

}  // namespace gm
