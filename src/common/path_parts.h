// The parts of a path, "/" separating folders. Only the text is looked at:
// the file need not exist. (The extension rules of the output name are
// common/paths.h's.)
#pragma once

#include <string>
#include <string_view>

namespace gm {

// The separator the system writes between folders: the one a name without
// any folder lacks, and the one a folder and a name are joined with.
// And every character the system takes between folders when it reads a
// path (Windows takes "/" as well).
#ifdef _WIN32
inline constexpr char kFolderSeparator = '\\';
inline constexpr const char* kFolderSeparators = "/\\";
#else
inline constexpr char kFolderSeparator = '/';
inline constexpr const char* kFolderSeparators = "/";
#endif

// "/a/b/data.csv" → "data.csv"; "data.csv" → "data.csv"; "/a/b/" → "".
std::string fileNameOf(std::string_view path);
// "/a/b/data.csv" → "/a/b"; "data.csv" → "."; "/data.csv" → "/".
std::string folderOf(std::string_view path);
// "/a/b/data.csv" → "data"; only the last extension goes ("x.tar.gz" →
// "x.tar"), and a name that is all extension has no stem (".csv" → "").
std::string stemOf(std::string_view path);
// A relative `path` taken from `currentFolder`; an absolute or empty one
// unchanged.
std::string absolutePath(std::string_view currentFolder, std::string_view path);

}  // namespace gm
