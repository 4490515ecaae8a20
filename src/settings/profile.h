// The profile-file ("INI") functions the settings rely on, one call per key,
// as the Windows functions GetPrivateProfileIntA and
// WritePrivateProfileStringA offer them. On Windows they are those functions
// (settings/system_profile_file.h); on Linux our own reader stands in for them
// (settings/ini_profile_file.h). Both agree on the cases in
// tests/settings/profile_file_test.cc.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/path_parts.h"

namespace gm::settings {

class ProfileFile {
 public:
  virtual ~ProfileFile() = default;
  // The settings file of a program that runs from `programFolder`: the file
  // beside the program (Windows' own virtual store redirects it when the
  // folder is protected). Other systems may keep it elsewhere.
  virtual std::string settingsFileFor(const std::string& programFolder) {
    return joinPath(programFolder, "gridmorph.ini");
  }
  // The key's value read as a number, or `defaultValue` when the file, the
  // section or the key is missing or the value is empty.
  virtual int32_t getInt(const std::string& section, const std::string& key, int32_t defaultValue,
                         const std::string& iniPath) = 0;
  // Sets the key's value, creating the file, the section and the key when
  // missing. Throws gm::Error when the file cannot be written.
  virtual void writeString(const std::string& section, const std::string& key, const std::string& value,
                           const std::string& iniPath) = 0;
};

// A settings file that lies where settings/settings_location.h says and
// goes to the per-user copy when its folder cannot be written
// (settings/user_store.h), however its keys are read and written: what
// both of the program's ways have in common.
class RoutedProfileFile : public ProfileFile {
 public:
  std::string settingsFileFor(const std::string& programFolder) override;

 protected:
  // `fs` answers whether the settings file's folder can be written; `env`
  // names the per-user copy's folder (XDG_CONFIG_HOME and HOME; on Windows
  // APPDATA).
  RoutedProfileFile(FileSystem& fs, Environment env) : fs_(fs), env_(std::move(env)) {}

  FileSystem& fs_;
  Environment env_;
};

// The settings files as this system keeps them: through its own profile
// functions where it has them (platform/profile_functions.h), else by our
// own reader.
std::unique_ptr<ProfileFile> nativeProfileFile(FileSystem& fs, Environment env);

}  // namespace gm::settings
