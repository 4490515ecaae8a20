// The path rules of the system the program runs on, in one place: which
// characters separate folders (on Windows "\" and "/", on POSIX "/"), the
// file name, the extension's dot, joining a folder and a name, and a path's
// native form. Only the text is looked at: the file need not exist. (The
// extension rules of the output name are common/paths.h's, built on these.)
//
//   joinPath("C:\\data", "list.txt")     → "C:\\data\\list.txt"  (Windows)
//   nativePath("C:/data/list.xls")       → "C:\\data\\list.xls"  (Windows)
//   extensionDotOf("/data.2014/list")    → npos: a dot in a folder never counts
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/path_syntax.h"

namespace gm {

// What the system says of its own spelling (folderSeparator(),
// folderSeparators(), isAbsolutePath()) is platform/path_syntax.h's.

bool isFolderSeparator(char c);

// Where the last separator stands in `path`, or npos.
size_t lastSeparatorOf(std::string_view path);

// "/a/b/data.csv" → "data.csv"; "data.csv" → "data.csv"; "/a/b/" → "".
std::string fileNameOf(std::string_view path);
// "/a/b/data.csv" → "/a/b"; "data.csv" → "."; "/data.csv" → "/" (on
// Windows "C:\data.csv" → "C:\").
std::string folderOf(std::string_view path);
// "/a/b/data.csv" → "data"; only the last extension goes ("x.tar.gz" →
// "x.tar"), and a name that is all extension has no stem (".csv" → "").
std::string stemOf(std::string_view path);

// Where the file name's last dot stands in `path` (a dot in a folder's name
// never counts), or npos.
size_t extensionDotOf(std::string_view path);

// `name` in `folder`, with the system's separator between them (none added
// when `folder` ends in a separator; `name` alone when `folder` is empty).
std::string joinPath(std::string_view folder, std::string_view name);

// The path as the system writes it: on Windows every "/" becomes "\" (the
// form users, Explorer and Excel show); elsewhere it is unchanged.
std::string nativePath(std::string_view path);

// A relative `path` taken from `currentFolder`; an absolute or empty one
// unchanged.
std::string absolutePath(std::string_view currentFolder, std::string_view path);

}  // namespace gm
