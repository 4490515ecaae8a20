#include "engine/file_names.h"

namespace gm::engine {

std::string fileNameOf(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string stemOf(std::string_view path) {
  std::string name = fileNameOf(path);
  if (size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

std::string folderOf(std::string_view path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string absolutePath(std::string_view currentFolder, std::string_view path) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  std::string joined(currentFolder);
  if (joined.empty() || joined.back() != '/') joined += '/';
  return joined + std::string(path);
}

}  // namespace gm::engine
