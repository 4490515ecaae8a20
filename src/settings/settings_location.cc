#include "settings/settings_location.h"

#include "common/path_parts.h"
#include "settings/user_store.h"

namespace gm::settings {

bool runsFromBuildTree(FileSystem& fs, const std::string& programFolder) {
  constexpr const char* kCache = "/CMakeCache.txt";
  return fs.exists(programFolder + kCache) || fs.exists(folderOf(programFolder) + kCache);
}

std::string settingsFileLocation(FileSystem& fs, const Environment& env, const std::string& programFolder) {
  std::string beside = programFolder + "/" + kSettingsFileName;
  if (fs.entryExists(beside) || runsFromBuildTree(fs, programFolder)) return beside;
  return userCopyPath(env, kSettingsFileName).value_or(beside);
}

}  // namespace gm::settings
