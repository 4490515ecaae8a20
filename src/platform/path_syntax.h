// How the system spells paths, for the path rules (common/path_parts.h),
// which hold everything else about paths once: which characters separate
// folders, which one the system writes, and what makes a path absolute.
#pragma once

#include <cstddef>
#include <string_view>

namespace gm {

// The separator the system writes between folders: "\" on Windows, "/"
// elsewhere; the one a name without any folder lacks.
char folderSeparator();
// Every character the system takes between folders when it reads a path
// (Windows takes "/" as well as "\").
std::string_view folderSeparators();
// Whether the separator at `slash` in `path` ends a drive's root ("C:\").
bool endsDriveRoot(std::string_view path, size_t slash);
// Whether `path` names a place by itself, not relative to the current
// folder or drive: "/..." on POSIX; on Windows a drive's folder ("C:\...")
// or a share's ("\\server\...").
bool isAbsolutePath(std::string_view path);
// The length of a drive prefix that is no folder ("C:" in "C:list.csv").
size_t drivePrefixLength(std::string_view name);

}  // namespace gm
