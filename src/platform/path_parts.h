// The path rules of the system the program runs on, in one place: the text
// rules of base/path_text.h in the system's own syntax (on Windows "\" and
// "/" separate folders and drives lead, on POSIX "/"), and a relative path
// made absolute as the system does it. Only the text is looked at: the file
// need not exist. (The extension rules of the output name are
// common/paths.h's, built on these.)
//
//   joinPath("C:\\data", "list.txt")     → "C:\\data\\list.txt"  (Windows)
//   nativePath("C:/data/list.xls")       → "C:\\data\\list.xls"  (Windows)
//   extensionDotOf("/data.2014/list")    → npos: a dot in a folder never counts
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/path_text.h"
#include "platform/path_syntax.h"

namespace gm {

// The separator the system writes between folders, and every one it reads.
inline char folderSeparator() { return nativePathSyntax().separator; }
inline std::string_view folderSeparators() { return nativePathSyntax().separators; }

// base/path_text.h's rules, in the system's syntax.
inline bool isFolderSeparator(char c) { return isFolderSeparator(nativePathSyntax(), c); }
inline size_t lastSeparatorOf(std::string_view path) { return lastSeparatorOf(nativePathSyntax(), path); }
inline std::string fileNameOf(std::string_view path) { return fileNameOf(nativePathSyntax(), path); }
inline std::string folderOf(std::string_view path) { return folderOf(nativePathSyntax(), path); }
inline std::string stemOf(std::string_view path) { return stemOf(nativePathSyntax(), path); }
inline size_t extensionDotOf(std::string_view path) { return extensionDotOf(nativePathSyntax(), path); }
inline std::string joinPath(std::string_view folder, std::string_view name) {
  return joinPath(nativePathSyntax(), folder, name);
}
inline std::string nativePath(std::string_view path) { return nativePath(nativePathSyntax(), path); }
inline bool isAbsolutePath(std::string_view path) { return isAbsolutePath(nativePathSyntax(), path); }

// A relative `path` taken from `currentFolder`; an absolute or empty one
// unchanged.
std::string absolutePath(std::string_view currentFolder, std::string_view path);

}  // namespace gm
