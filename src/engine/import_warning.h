// The warning Excel gives when a text file did not load completely: what the
// sheet could not take (rows and fields beyond its last row and column:
// 65536 and 256 on an .xls sheet, 1048576 and 16384 on an .xlsx one; texts
// beyond 32767 characters) and bytes that could not be decoded. The engine
// shows it once, after the import, so that nothing is dropped silently.
#pragma once

#include <optional>
#include <string>

#include "base/message.h"
#include "engine/book_format.h"
#include "engine/import/text_import.h"

namespace gm::engine {

inline constexpr const char* kImportWarningTitle = "テキスト ファイルの読み込み";

// The warning for a sheet of `format`, one line for each kind of loss, or
// nothing when the file loaded completely.
std::optional<Message> importWarning(const std::string& fileName, const TextImportReport& report,
                                     BookFormat format = BookFormat::kXls);

}  // namespace gm::engine
