/*
 * Chooses at run time which implementation reads and writes the keys, and applies the shared
 * location rule for routed files.
 */
#include "settings/profile.h"

#include "platform/profile_functions.h"
#include "settings/ini_profile_file.h"
#include "settings/settings_location.h"
#include "settings/system_profile_file.h"

namespace gm::settings {

std::string RoutedProfileFile::settingsFileFor(const std::string& programFolder) {
  return settingsFileLocation(fs_, env_, programFolder);
}

std::unique_ptr<ProfileFile> nativeProfileFile(FileSystem& fs, Environment env) {
  // A null pointer selects our own reader; `env` is moved on just one path.
  if (ProfileFunctions* functions = systemProfileFunctions())
    return std::make_unique<SystemProfileFile>(fs, std::move(env), *functions);
  return std::make_unique<IniProfileFile>(fs, std::move(env));
}

}  // namespace gm::settings
