/*
 * Works out a fresh route for each call, settles on one file and hands the key to the system's
 * functions, so a read after the first redirected write finds the per-user copy.
 */
#include "settings/system_profile_file.h"

#include <cerrno>

#include "base/error.h"
#include "settings/profile_value.h"
#include "settings/user_store.h"

namespace gm::settings {

int32_t SystemProfileFile::getInt(const std::string& section, const std::string& key, int32_t defaultValue,
                                  const std::string& iniPath) {
  ProfileRoute route;
  try {
    route = routeProfile(fs_, env_, iniPath);
  } catch (const Error&) {
    return defaultValue;
  }
  std::string file = route.readFirst;
  // The system function takes a single path, so the fallback is decided here, by whether the copy
  // exists and not by whether it holds the key.
  if (route.readElse && !fs_.entryExists(file)) file = *route.readElse;
  return functions_.readInt(section, key, defaultValue, file);
}

void SystemProfileFile::writeString(const std::string& section, const std::string& key, const std::string& value,
                                    const std::string& iniPath) {
  ProfileRoute route = routeProfile(fs_, env_, iniPath);
  if (!route.writable) throw fileError(EACCES, route.write);
  // Must precede the copying below, whose target lies in the last of these folders.
  for (const std::string& folder : route.foldersToCreate) fs_.createFolderIfMissing(folder);
  // The system changes a file in place, so the per-user copy is made first,
  // whole, and then changed like any other file.
  if (route.readElse && !fs_.entryExists(route.write) && fs_.entryExists(*route.readElse))
    fs_.copyToNewFile(*route.readElse, route.write);
  functions_.writeString(section, key, oneLineValue(value), route.write);
}

}  // namespace gm::settings
