#include "settings/sheet_settings.h"

namespace gm::settings {

// Placeholder until the settings file lands: keeps the window's defaults.
void LoadSettings(ProfileFile&, const std::string&, SettingsControls&) {}
void SaveSettings(ProfileFile&, const std::string&, SettingsControls&) {}

}  // namespace gm::settings
