#include "common/path_parts.h"

#include <filesystem>

#include "platform/utf8_path.h"

namespace gm {
namespace {

#ifdef _WIN32
// "C:\" is a drive's root folder.
bool isDriveRoot(std::string_view path, size_t slash) { return slash == 2 && path[1] == ':'; }
#else
bool isDriveRoot(std::string_view, size_t) { return false; }
#endif

}  // namespace

std::string fileNameOf(std::string_view path) { return utf8Of(utf8Path(path).filename()); }

std::string folderOf(std::string_view path) {
  size_t slash = path.find_last_of(kFolderSeparators);
  if (slash == std::string_view::npos) return ".";
  if (slash == 0 || isDriveRoot(path, slash)) return std::string(path.substr(0, slash + 1));
  return std::string(path.substr(0, slash));
}

std::string stemOf(std::string_view path) {
  std::string name = fileNameOf(path);
  if (size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

std::string absolutePath(std::string_view currentFolder, std::string_view path) {
  if (currentFolder.empty() || path.empty()) return std::string(path);
  const std::filesystem::path p = utf8Path(path);
  if (p.is_absolute()) return std::string(path);
  // Windows' "\data.csv" (the current drive's root) and "D:data.csv" (the
  // current folder of drive D:) are left to std::filesystem. Otherwise the
  // parts are joined with "/", as everywhere in the program (Windows takes
  // it as well as "\").
  if (p.has_root_name() || p.has_root_directory()) return utf8Of(utf8Path(currentFolder) / p);
  std::string joined(currentFolder);
  if (joined.find_last_of(kFolderSeparators) != joined.size() - 1) joined += '/';
  return joined + std::string(path);
}

}  // namespace gm
