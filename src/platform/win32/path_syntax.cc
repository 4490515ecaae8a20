#include "platform/path_syntax.h"

namespace gm {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }
bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

char folderSeparator() { return '\\'; }
std::string_view folderSeparators() { return "/\\"; }
bool endsDriveRoot(std::string_view path, size_t slash) { return slash == 2 && path[1] == ':'; }

bool isAbsolutePath(std::string_view path) {
  if (path.size() >= 3 && isDriveLetter(path[0]) && path[1] == ':' && isSeparator(path[2])) return true;
  return path.size() >= 3 && isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2]);
}

size_t drivePrefixLength(std::string_view name) { return name.size() >= 2 && name[1] == ':' ? 2 : 0; }

}  // namespace gm
