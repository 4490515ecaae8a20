#include "platform/environment.h"

#include <clocale>
#include <cstdlib>

#include "platform/win32/wide_text.h"

namespace gm {

std::optional<std::string> environmentVariable(const std::string& name) {
  const wchar_t* value = ::_wgetenv(win32::widen(name).c_str());
  if (!value) return std::nullopt;
  return win32::narrow(value);
}

double decimalInCLocale(const char* text) {
  static const _locale_t cLocale = _create_locale(LC_ALL, "C");
  return _strtod_l(text, nullptr, cLocale);
}

SettingsHomeConvention settingsHomeConvention() { return {"APPDATA", nullptr, nullptr}; }

bool writableProgramFolderKeepsSettings() { return true; }

}  // namespace gm
