// The program's own profile-file functions: settings files of the INI kind
// read and written by the rules in settings/ini_text.h, their text in CP932
// unless a byte order mark says otherwise. They stand in for the system's
// own where it has none (POSIX: platform/profile_functions.h), and build
// everywhere, so that the tests hold them against Windows' own.
//
//   getInt       the key's value as settings/profile_number.h reads it; the
//                default when the file, the section or the key is missing or
//                the value is empty. Never fails: an unreadable file counts
//                as missing.
//   writeString  one key set, the rest of the file kept byte for byte,
//                written atomically (platform/replacement_file.h); a missing file
//                is created, a missing folder throws gm::Error (but for the
//                per-user copy's own folders, which are made).
//
// When the folder of the settings file cannot be written, both go to the
// per-user copy instead (settings/user_store.h). A file saved as UTF-16 or
// UTF-8 with a byte order mark (as Windows Notepad saves it) is read and
// written in its own encoding (settings/ini_encoding.h). Where a program's file lies is
// settings/settings_location.h's rule.
//
//   IniProfileFile profile(nativeFileSystem(), processEnvironment());
//   gIniPath = profile.settingsFileFor(programFolder);
//   int32_t row = profile.getInt("Settings", "Row", 0, gIniPath);
#pragma once

#include "platform/environment.h"
#include "platform/file_system.h"
#include "settings/profile.h"

namespace gm::settings {

class IniProfileFile : public RoutedProfileFile {
 public:
  IniProfileFile(FileSystem& fs, Environment env) : RoutedProfileFile(fs, std::move(env)) {}

  int32_t getInt(const std::string& section, const std::string& key, int32_t defaultValue,
                 const std::string& iniPath) override;
  void writeString(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& iniPath) override;
};

}  // namespace gm::settings
