// The profile-file functions on Windows: the system's own
// GetPrivateProfileIntA and WritePrivateProfileStringA, one call per key,
// the texts and the path in CP932 (platform/profile_functions.h says what
// happens to a path that has none).
//
//   getInt       the system's number; the default when the file, the
//                section or the key is missing. Never fails.
//   writeString  one key set by the system (which also creates the file,
//                the section and the key); a missing folder throws gm::Error
//                (but for the per-user copy's own folders, which are made),
//                as does any write the system refuses.
//
// Which file is read and written follows the same rules as on Linux: where
// a program's file lies is settings/settings_location.h's rule, and when
// the folder of the settings file cannot be written both go to the per-user
// copy in the user's application data (settings/user_store.h), which starts
// as a copy of the program folder's file. A value loses what would not
// stay on its line (settings/profile_value.h).
//
//   Win32ProfileFile profile(nativeFileSystem(), processEnvironment());
//   gIniPath = profile.settingsFileFor(programFolder);
//   int32_t row = profile.getInt("Settings", "Row", 0, gIniPath);
#pragma once

#include "platform/file_system.h"
#include "settings/environment.h"
#include "settings/profile.h"

namespace gm::settings {

class Win32ProfileFile : public ProfileFile {
 public:
  // `fs` answers whether the settings file's folder can be written and
  // copies the per-user copy's seed; `env` gives APPDATA.
  Win32ProfileFile(FileSystem& fs, Environment env);

  std::string settingsFileFor(const std::string& programFolder) override;

  int32_t getInt(const std::string& section, const std::string& key, int32_t defaultValue,
                 const std::string& iniPath) override;
  void writeString(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& iniPath) override;

 private:
  FileSystem& fs_;
  Environment env_;
};

}  // namespace gm::settings
