/*
 * Works on the text of a path alone, so "." and ".." pieces stay in the result.
 */
#include "engine/file_names.h"

namespace gm::engine {

std::string stemOf(std::string_view path) {
  std::string name = fileNameOf(path);
  // ".profile" has its only dot in front and gives an empty stem.
  if (size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

std::string absolutePath(std::string_view currentFolder, std::string_view path) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  std::string joined(currentFolder);
  if (joined.empty() || joined.back() != '/') joined += '/';
  return joined + std::string(path);
}

}  // namespace gm::engine
