// The warning Excel gives when a text file did not load completely: what an
// .xls sheet could not take (rows beyond 65536, fields beyond column 256,
// texts beyond 32767 characters) and bytes that could not be decoded. The
// engine shows it once, after the import, so that nothing is dropped
// silently.
#pragma once

#include <optional>
#include <string>

#include "engine/import/text_import.h"

namespace gm::engine {

inline constexpr const char* kImportWarningTitle = "テキスト ファイルの読み込み";

// The warning's text (lines separated by CR LF), or nothing when the file
// loaded completely.
std::optional<std::string> importWarningText(const std::string& fileName, const TextImportReport& report);

}  // namespace gm::engine
