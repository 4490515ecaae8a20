// File-name helpers. The extension is the file name's: from the last "."
// after the last folder separator on (platform/path_parts.h: "\" and "/" on
// Windows). A dot in a folder name never counts, so that "/data.2014/list"
// (or "C:\data.2014\list") has no extension and its workbook stays in its
// folder ("/data.2014/list.xls"), never in the parent.
#pragma once

#include <string>

#include "common/ui_services.h"
#include "platform/file_system.h"

namespace gm {

// The extension of an existing file, dot included ("list.csv" → ".csv"), or
// empty text when the file does not exist (the existence rule) or the path
// has no dot. Failures go to the caller.
std::string GetFileExt(FileSystem& fs, const std::string& path);

// `path` with its file name's extension replaced by `ext`, or `ext`
// appended when the file name has no dot. The file need not exist. Guards itself: a
// failure (a last dot beyond character position 32767) is reported under
// "出力ファイル名セット" and gives empty text.
std::string ChangeFileExt(UiServices& ui, const std::string& path, const std::string& ext);

// Number of characters (code points) of UTF-8 text.
size_t utf8Length(const std::string& text);

}  // namespace gm
