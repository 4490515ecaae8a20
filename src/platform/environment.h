// What the program reads of its process's environment and the system's
// conventions around it, so that nothing outside the platform layer asks
// which system it runs on.
#pragma once

#include <optional>
#include <string>

namespace gm {

// The variable's value in UTF-8, or nothing when it is not set (on Windows
// from the wide environment: the 8-bit one turns a user name outside the
// ANSI code page into "?").
std::optional<std::string> environmentVariable(const std::string& name);

// A decimal number read in the "C" locale, whatever the program's locale
// (strtod_l; the C runtime's _strtod_l on Windows): the grammar's decimal
// point is ".". As strtod: HUGE_VAL for a number too large, a value near 0
// for one too small.
double decimalInCLocale(const char* text);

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

}  // namespace gm
