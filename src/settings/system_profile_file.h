// The profile-file functions of the system, where it has them
// (platform/profile_functions.h: on Windows GetPrivateProfileIntA and
// WritePrivateProfileStringA, one call per key, the texts and the path in
// CP932).
//
//   getInt       the system's number; the default when the file, the
//                section or the key is missing. Never fails.
//   writeString  one key set by the system (which also creates the file,
//                the section and the key); a missing folder throws gm::Error
//                (but for the per-user copy's own folders, which are made),
//                as does any write the system refuses.
//
// Which file is read and written follows the same rules as with the
// program's own functions (settings/ini_profile_file.h): where a program's
// file lies is settings/settings_location.h's rule, and when the folder of
// the settings file cannot be written both go to the per-user copy in the
// user's application data (settings/user_store.h), which starts as a copy
// of the program folder's file. A value loses what would not stay on its
// line (settings/profile_value.h).
//
//   SystemProfileFile profile(nativeFileSystem(), processEnvironment(), *systemProfileFunctions());
//   gIniPath = profile.settingsFileFor(programFolder);
//   int32_t row = profile.getInt("Settings", "Row", 0, gIniPath);
#pragma once

#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/profile_functions.h"
#include "settings/profile.h"

namespace gm::settings {

class SystemProfileFile : public RoutedProfileFile {
 public:
  // `functions` read and write the keys; `fs` also copies the per-user
  // copy's seed.
  SystemProfileFile(FileSystem& fs, Environment env, ProfileFunctions& functions)
      : RoutedProfileFile(fs, std::move(env)), functions_(functions) {}

  int32_t getInt(const std::string& section, const std::string& key, int32_t defaultValue,
                 const std::string& iniPath) override;
  void writeString(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& iniPath) override;

 private:
  ProfileFunctions& functions_;
};

}  // namespace gm::settings
