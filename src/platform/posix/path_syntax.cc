/*
 * Answers path-syntax questions for POSIX: "/" alone separates folders, and no path has a drive
 * prefix.
 */
#include "platform/path_syntax.h"

namespace gm {

char folderSeparator() { return '/'; }
std::string_view folderSeparators() { return "/"; }
bool endsDriveRoot(std::string_view, size_t) { return false; }
bool isAbsolutePath(std::string_view path) { return path.starts_with('/'); }
size_t drivePrefixLength(std::string_view) { return 0; }

}  // namespace gm
