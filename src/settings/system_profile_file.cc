#include "settings/system_profile_file.h"

#include <cerrno>

#include "base/error.h"
#include "platform/files.h"
#include "platform/profile_functions.h"
#include "settings/profile_value.h"
#include "settings/settings_location.h"
#include "settings/user_store.h"

namespace gm::settings {

Win32ProfileFile::Win32ProfileFile(FileSystem& fs, Environment env) : fs_(fs), env_(std::move(env)) {}

std::string Win32ProfileFile::settingsFileFor(const std::string& programFolder) {
  return settingsFileLocation(fs_, env_, programFolder);
}

int32_t Win32ProfileFile::getInt(const std::string& section, const std::string& key, int32_t defaultValue,
                                 const std::string& iniPath) {
  ProfileRoute route;
  try {
    route = routeProfile(fs_, env_, iniPath);
  } catch (const Error&) {
    return defaultValue;
  }
  std::string file = route.readFirst;
  if (route.readElse && !fs_.entryExists(file)) file = *route.readElse;
  return readProfileInt(section, key, defaultValue, file);
}

void Win32ProfileFile::writeString(const std::string& section, const std::string& key, const std::string& value,
                                   const std::string& iniPath) {
  ProfileRoute route = routeProfile(fs_, env_, iniPath);
  if (!route.writable) throw fileError(EACCES, route.write);
  for (const std::string& folder : route.foldersToCreate) createFolderIfMissing(folder);
  // The system changes a file in place, so the per-user copy is made first,
  // whole, and then changed like any other file.
  if (route.readElse && !fs_.entryExists(route.write) && fs_.entryExists(*route.readElse))
    fs_.copyToNewFile(*route.readElse, route.write);
  if (int error = writeProfileString(section, key, oneLineValue(value), route.write))
    throw fileError(error, route.write);
}

}  // namespace gm::settings
