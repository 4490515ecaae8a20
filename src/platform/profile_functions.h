// The system's own functions for settings files of the INI kind, one call
// per key: Windows' GetPrivateProfileIntA and WritePrivateProfileStringA.
// Only the Windows build has them (win32/profile_functions.cc); elsewhere
// the settings read and write the file themselves
// (settings/ini_profile_file.h).
//
// Every text is UTF-8 here. The 8-bit functions take CP932, so the section,
// the key and the value are handed over in their CP932 form (a character
// CP932 cannot hold becomes "?", platform/cp932.h), and so is the path. A
// path that has no CP932 form (a folder named with a character outside
// it), or one the 8-bit functions would misread because the system's 8-bit
// code page is not 932, goes to the wide functions instead
// (GetPrivateProfileIntW, WritePrivateProfileStringW) with the same texts:
// their CP932 form read back as Unicode, so that the file receives the
// same bytes either way. Losing the user's settings for a folder name
// would be worse than calling the other pair of the same functions.
#pragma once

#include <cstdint>
#include <string>

namespace gm {

// The key's value as the system reads it as a number, `defaultValue` when
// the system finds no value (the file, the section or the key missing).
// The system's unsigned result taken as signed.
int32_t readProfileInt(const std::string& section, const std::string& key, int32_t defaultValue,
                       const std::string& path);

// Sets the key's value, the system creating the file, the section and the
// key when missing (the folder must exist). 0, or the errno of the failure.
int writeProfileString(const std::string& section, const std::string& key, const std::string& value,
                       const std::string& path);

}  // namespace gm
