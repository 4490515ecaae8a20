#include "common/path_parts.h"

#include <algorithm>
#include <filesystem>

#include "platform/utf8_path.h"

namespace gm {

bool isFolderSeparator(char c) { return folderSeparators().find(c) != std::string_view::npos; }

size_t lastSeparatorOf(std::string_view path) { return path.find_last_of(folderSeparators()); }

std::string fileNameOf(std::string_view path) {
  size_t slash = lastSeparatorOf(path);
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // "C:list.csv" on Windows: a name in drive C:'s current folder.
  if (slash == std::string_view::npos) name.remove_prefix(drivePrefixLength(name));
  return std::string(name);
}

std::string folderOf(std::string_view path) {
  size_t slash = lastSeparatorOf(path);
  if (slash == std::string_view::npos) return ".";
  if (slash == 0 || endsDriveRoot(path, slash)) return std::string(path.substr(0, slash + 1));
  return std::string(path.substr(0, slash));
}

std::string stemOf(std::string_view path) {
  std::string name = fileNameOf(path);
  if (size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

size_t extensionDotOf(std::string_view path) {
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return dot;
  size_t slash = lastSeparatorOf(path);
  return slash != std::string_view::npos && slash > dot ? std::string_view::npos : dot;
}

std::string joinPath(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  if (!joined.empty() && !isFolderSeparator(joined.back())) joined += folderSeparator();
  return joined + std::string(name);
}

std::string nativePath(std::string_view path) {
  std::string native(path);
  for (char& c : native)
    if (isFolderSeparator(c)) c = folderSeparator();
  return native;
}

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
