#include "settings/user_store.h"

#include <cctype>
#include <string_view>

#include "common/path_parts.h"
#include "platform/files.h"

namespace gm::settings {
namespace {

constexpr const char* kProgramFolderName = "gridmorph";

// A variable that names a folder by itself, not one relative to the
// current folder or drive. (mingw's std::filesystem takes a share's name for
// a relative one: the path rules of common/path_parts.h decide.)
std::optional<std::string> absoluteVariable(const Environment& env, const std::string& name) {
  std::optional<std::string> value = env(name);
  if (!value || !isAbsolutePath(*value)) return std::nullopt;
  return value;
}

#ifdef _WIN32
// Windows keeps a user's settings in the roaming application data, which
// follows the user from one PC to the next.
std::optional<std::string> settingsHome(const Environment& env) { return absoluteVariable(env, "APPDATA"); }
#else
// The XDG configuration folder itself.
std::optional<std::string> settingsHome(const Environment& env) {
  if (auto xdg = absoluteVariable(env, "XDG_CONFIG_HOME")) return xdg;
  if (auto home = absoluteVariable(env, "HOME")) return joinPath(*home, ".config");
  return std::nullopt;
}
#endif

// Reading and writing the per-user copy `copy` itself (links followed: the
// copy may be a dotfiles manager's link), its own folders made when missing.
ProfileRoute routeToCopy(const std::string& copy, std::optional<std::string> seed) {
  std::string copyTarget = followLinks(copy);
  ProfileRoute route{copyTarget, std::move(seed), copyTarget, {}};
  if (copyTarget == copy) {
    std::string storeFolder = folderOf(copy);
    route.foldersToCreate = {folderOf(storeFolder), storeFolder};
  }
  return route;
}

}  // namespace

std::optional<std::string> userCopyPath(const Environment& env, const std::string& fileName) {
  auto base = settingsHome(env);
  if (!base) return std::nullopt;
  return joinPath(joinPath(*base, kProgramFolderName), fileName);
}

ProfileRoute routeProfile(FileSystem& fs, const Environment& env, const std::string& iniPath) {
  auto copy = userCopyPath(env, fileNameOf(iniPath));
  if (copy && iniPath == *copy) return routeToCopy(*copy, std::nullopt);
  std::string target = followLinks(iniPath);
  std::string folder = folderOf(target);
  if (!fs.entryExists(folder) || fs.folderWritable(folder)) return {target, std::nullopt, target, {}};
  if (!copy) return {target, std::nullopt, target, {}, false};
  return routeToCopy(*copy, target);
}

}  // namespace gm::settings
