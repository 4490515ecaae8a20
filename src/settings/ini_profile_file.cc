#include "settings/ini_profile_file.h"

#include <cerrno>

#include "base/error.h"
#include "platform/replacement_file.h"
#include "settings/ini_encoding.h"
#include "settings/ini_text.h"
#include "settings/profile_number.h"
#include "settings/profile_value.h"
#include "settings/user_store.h"

namespace gm::settings {
namespace {

// The current bytes along the route, and whether they are the seed of a
// per-user copy that does not exist yet.
struct RouteBytes {
  std::optional<std::string> bytes;
  bool seed = false;
};

RouteBytes readRoute(FileSystem& fs, const ProfileRoute& route) {
  if (auto bytes = fs.readFileIfPresent(route.readFirst)) return {bytes};
  if (route.readElse) {
    if (auto bytes = fs.readFileIfPresent(*route.readElse)) return {bytes, true};
  }
  return {};
}

}  // namespace

int32_t IniProfileFile::getInt(const std::string& section, const std::string& key, int32_t defaultValue,
                               const std::string& iniPath) {
  std::optional<std::string> bytes;
  try {
    bytes = readRoute(fs_, routeProfile(fs_, env_, iniPath)).bytes;
  } catch (const Error&) {
    return defaultValue;
  }
  if (!bytes) return defaultValue;
  IniText ini = decodeIniFile(*bytes);
  auto value = findIniValue(ini.text, textForEncoding(section, ini.encoding), textForEncoding(key, ini.encoding));
  if (!value || value->empty()) return defaultValue;
  return readProfileNumber(*value);
}

void IniProfileFile::writeString(const std::string& section, const std::string& key, const std::string& value,
                                 const std::string& iniPath) {
  ProfileRoute route = routeProfile(fs_, env_, iniPath);
  if (!route.writable) throw fileError(EACCES, route.write);
  RouteBytes old = readRoute(fs_, route);
  IniText ini = decodeIniFile(old.bytes.value_or(""));
  ini.text = withIniValue(ini.text, textForEncoding(section, ini.encoding), textForEncoding(key, ini.encoding),
                          textForEncoding(oneLineValue(value), ini.encoding));
  std::string updated = encodeIniFile(ini);
  // Nothing to change: leave the file (and its time stamp) alone. A seed is
  // still copied: from then on the per-user copy is read and the old file
  // never again.
  if (old.bytes && updated == *old.bytes && !old.seed) return;
  for (const std::string& folder : route.foldersToCreate) fs_.createFolderIfMissing(folder);
  replaceFileAtomically(fs_, route.write, updated);
}

}  // namespace gm::settings
