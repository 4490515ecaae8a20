// Paths as text, for a given spelling of paths: which characters separate
// folders, the file name, the extension's dot, joining a folder and a name,
// and the form a system writes. Only the text is looked at: the file need
// not exist, and nothing here asks which system the program runs on (the
// system's own syntax, and the same rules in it, are platform/path_parts.h's).
//
//   joinPath(kWindowsPaths, "C:\\data", "list.txt")   → "C:\\data\\list.txt"
//   nativePath(kWindowsPaths, "C:/data/list.xls")     → "C:\\data\\list.xls"
//   extensionDotOf(kPosixPaths, "/data.2014/list")    → npos: a dot in a folder never counts
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gm {

// How a system spells paths.
struct PathSyntax {
  // The separator it writes between folders; the one a name without any
  // folder lacks.
  char separator;
  // Every character it takes between folders when it reads a path.
  std::string_view separators;
  // Whether paths may start with a drive ("C:"), whose root ends in the
  // separator after it ("C:\") and which alone names no folder ("C:list.csv").
  bool drives;
};

// POSIX: "/" only, no drives.
inline constexpr PathSyntax kPosixPaths{'/', "/", false};
// Windows: "\" written, "/" read as well, drive letters.
inline constexpr PathSyntax kWindowsPaths{'\\', "/\\", true};

bool isFolderSeparator(const PathSyntax& syntax, char c);

// Where the last separator stands in `path`, or npos.
size_t lastSeparatorOf(const PathSyntax& syntax, std::string_view path);

// "/a/b/data.csv" → "data.csv"; "data.csv" → "data.csv"; "/a/b/" → "" (with
// drives "C:data.csv" → "data.csv").
std::string fileNameOf(const PathSyntax& syntax, std::string_view path);
// "/a/b/data.csv" → "/a/b"; "data.csv" → "."; "/data.csv" → "/" (with drives
// "C:\data.csv" → "C:\").
std::string folderOf(const PathSyntax& syntax, std::string_view path);
// "/a/b/data.csv" → "data"; only the last extension goes ("x.tar.gz" →
// "x.tar"), and a name that is all extension has no stem (".csv" → "").
std::string stemOf(const PathSyntax& syntax, std::string_view path);

// Where the file name's last dot stands in `path` (a dot in a folder's name
// never counts), or npos.
size_t extensionDotOf(const PathSyntax& syntax, std::string_view path);

// `name` in `folder`, with the syntax's separator between them (none added
// when `folder` ends in a separator; `name` alone when `folder` is empty).
std::string joinPath(const PathSyntax& syntax, std::string_view folder, std::string_view name);

// The path as a system of this syntax writes it: every separator it reads
// becomes the one it writes (on Windows "/" becomes "\", the form users,
// Explorer and Excel show).
std::string nativePath(const PathSyntax& syntax, std::string_view path);

// Whether `path` names a place by itself, not relative to the current
// folder or drive: "/..." on POSIX; with drives a drive's folder ("C:\...")
// or a share's ("\\server\...").
bool isAbsolutePath(const PathSyntax& syntax, std::string_view path);

}  // namespace gm
