#include "platform/path_parts.h"

#include <filesystem>

#include "platform/utf8_path.h"

namespace gm {

std::string absolutePath(std::string_view currentFolder, std::string_view path) {
  if (currentFolder.empty() || path.empty()) return std::string(path);
  const std::filesystem::path p = utf8Path(path);
  if (p.is_absolute()) return std::string(path);
  // Windows' "\data.csv" (the current drive's root) and "D:data.csv" (the
  // current folder of drive D:) are left to std::filesystem.
  if (p.has_root_name() || p.has_root_directory()) return nativePath(utf8Of(utf8Path(currentFolder) / p));
  return joinPath(currentFolder, path);
}

}  // namespace gm
