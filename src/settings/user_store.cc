#include "settings/user_store.h"

#include <string_view>

#include "platform/path_parts.h"
#include "platform/profile_functions.h"

namespace gm::settings {
namespace {

constexpr const char* kProgramFolderName = "gridmorph";

// A variable that names a folder by itself, not one relative to the
// current folder or drive. (mingw's std::filesystem takes a share's name for
// a relative one: the path rules of platform/path_parts.h decide.)
std::optional<std::string> absoluteVariable(const Environment& env, const std::string& name) {
  std::optional<std::string> value = env(name);
  if (!value || !isAbsolutePath(*value)) return std::nullopt;
  return value;
}

// The folder of the user's settings, by the system's convention
// (platform/profile_functions.h: the XDG configuration folder; on Windows the
// roaming application data, which follows the user from one PC to the next).
std::optional<std::string> settingsHome(const Environment& env) {
  const SettingsHomeConvention convention = settingsHomeConvention();
  if (auto home = absoluteVariable(env, convention.variable)) return home;
  if (!convention.fallbackVariable) return std::nullopt;
  if (auto home = absoluteVariable(env, convention.fallbackVariable)) return joinPath(*home, convention.belowFallback);
  return std::nullopt;
}

// Reading and writing the per-user copy `copy` itself (links followed: the
// copy may be a dotfiles manager's link), its own folders made when missing.
ProfileRoute routeToCopy(FileSystem& fs, const std::string& copy, std::optional<std::string> seed) {
  std::string copyTarget = fs.followLinks(copy);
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
  if (copy && iniPath == *copy) return routeToCopy(fs, *copy, std::nullopt);
  std::string target = fs.followLinks(iniPath);
  std::string folder = folderOf(target);
  if (!fs.entryExists(folder) || fs.folderWritable(folder)) return {target, std::nullopt, target, {}};
  if (!copy) return {target, std::nullopt, target, {}, false};
  return routeToCopy(fs, *copy, target);
}

}  // namespace gm::settings
