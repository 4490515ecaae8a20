// Settings files of the INI kind as the system keeps them: where a user's
// own settings live, whether a program keeps its file beside it, and the
// system's own functions for such files where it has them. Windows has
// them (GetPrivateProfileIntA and WritePrivateProfileStringA, one call per
// key); POSIX has none, and the settings read and write their files by
// their own INI rules (settings/ini_profile_file.h), which build everywhere.
#pragma once

#include <cstdint>
#include <string>

namespace gm {

// Where a user's own settings live, by the system's convention: the name
// of the variable that names the folder, and the folder below it
// (XDG_CONFIG_HOME; or HOME and ".config"; on Windows APPDATA, roaming with
// the user).
struct SettingsHomeConvention {
  const char* variable;
  const char* fallbackVariable;  // nullptr: none
  const char* belowFallback;
};
SettingsHomeConvention settingsHomeConvention();

// Whether a program whose folder the user may write keeps its settings file
// beside it (Windows: a portable copy, a folder of the user's own); on Linux
// a writable folder may still be a shared one (/usr/local/bin for root), so
// only a file already there is the program's own.
bool writableProgramFolderKeepsSettings();

// The system's profile functions. Every text is UTF-8 here. Windows' 8-bit
// functions take CP932, so the section, the key and the value are handed
// over in their CP932 form (a character CP932 cannot hold becomes "?",
// platform/cp932.h), and so is the path. A path that has no CP932 form (a
// folder named with a character outside it), or one the 8-bit functions
// would misread because the system's 8-bit code page is not 932, goes to
// the wide functions instead (GetPrivateProfileIntW,
// WritePrivateProfileStringW) with the same texts: their CP932 form read
// back as Unicode, so that the file receives the same bytes either way.
// Losing the user's settings for a folder name would be worse than calling
// the other pair of the same functions.
class ProfileFunctions {
 public:
  virtual ~ProfileFunctions() = default;
  // The key's value as the system reads it as a number, `defaultValue` when
  // the system finds no value (the file, the section or the key missing).
  // The system's unsigned result taken as signed. Never throws.
  virtual int32_t readInt(const std::string& section, const std::string& key, int32_t defaultValue,
                          const std::string& path) = 0;
  // Sets the key's value, the system creating the file, the section and the
  // key when missing (the folder must exist). Throws a file error
  // (base/file_error.h) naming `path` when the system refuses.
  virtual void writeString(const std::string& section, const std::string& key, const std::string& value,
                           const std::string& path) = 0;
};

// The system's own, or nullptr on a system that has none.
ProfileFunctions* systemProfileFunctions();

}  // namespace gm
