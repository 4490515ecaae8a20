#include "settings/posix_profile_file.h"

#include <algorithm>
#include <cerrno>

#include "common/cp932.h"
#include "common/error.h"
#include "platform/files.h"
#include "platform/replacement_file.h"
#include "settings/ini_text.h"
#include "settings/profile_number.h"
#include "settings/user_store.h"

namespace gm::settings {
namespace {

// The current bytes along the route: the first file that exists, or nothing.
std::optional<std::string> readRoute(const ProfileRoute& route) {
  if (auto bytes = readFileIfPresent(route.readFirst)) return bytes;
  if (route.readElse) return readFileIfPresent(*route.readElse);
  return std::nullopt;
}

// A value as the 8-bit function receives it: a C string in CP932. It must
// also stay on its one line, so a line break in it becomes a blank.
std::string valueForFile(const std::string& utf8) {
  std::string text = utf8ToCp932(utf8.substr(0, utf8.find('\0')));
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

}  // namespace

PosixProfileFile::PosixProfileFile(FileSystem& fs, Environment env) : fs_(fs), env_(std::move(env)) {}

int32_t PosixProfileFile::getInt(const std::string& section, const std::string& key, int32_t defaultValue,
                                 const std::string& iniPath) {
  std::optional<std::string> bytes;
  try {
    bytes = readRoute(routeProfile(fs_, env_, iniPath));
  } catch (const Error&) {
    return defaultValue;
  }
  if (!bytes) return defaultValue;
  auto value = findIniValue(*bytes, utf8ToCp932(section), utf8ToCp932(key));
  if (!value || value->empty()) return defaultValue;
  return readProfileNumber(*value);
}

void PosixProfileFile::writeString(const std::string& section, const std::string& key, const std::string& value,
                                   const std::string& iniPath) {
  ProfileRoute route = routeProfile(fs_, env_, iniPath);
  if (!route.writable) throw fileError(EACCES, route.write);
  std::optional<std::string> old = readRoute(route);
  std::string updated = withIniValue(old.value_or(""), utf8ToCp932(section), utf8ToCp932(key), valueForFile(value));
  // Nothing to change: leave the file (and its time stamp) alone, and do not
  // start a per-user copy that would hold the same bytes.
  if (old && updated == *old) return;
  for (const std::string& folder : route.foldersToCreate) createFolderIfMissing(folder);
  replaceFileAtomically(route.write, updated);
}

}  // namespace gm::settings
