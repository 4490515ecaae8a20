#include "platform/environment.h"

#include <clocale>
#include <cstdlib>

namespace gm {

std::optional<std::string> environmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

double decimalInCLocale(const char* text) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtod_l(text, nullptr, cLocale);
}

SettingsHomeConvention settingsHomeConvention() { return {"XDG_CONFIG_HOME", "HOME", ".config"}; }

bool writableProgramFolderKeepsSettings() { return false; }

}  // namespace gm
