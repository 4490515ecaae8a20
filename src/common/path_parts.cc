#include "common/path_parts.h"

#include <filesystem>

namespace gm {

std::string fileNameOf(std::string_view path) { return std::filesystem::path(path).filename().string(); }

std::string folderOf(std::string_view path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string stemOf(std::string_view path) {
  std::string name = fileNameOf(path);
  if (size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

std::string absolutePath(std::string_view currentFolder, std::string_view path) {
  if (currentFolder.empty() || path.empty()) return std::string(path);
  return (std::filesystem::path(currentFolder) / path).string();
}

}  // namespace gm
