// The five sheet settings kept in the settings file, section "Settings":
// AutoFit, AutoFilter, FreezePanes (check states), Row and Col (texts).
#pragma once

#include <string>

#include "settings/profile.h"
#include "settings/settings_controls.h"

namespace gm::settings {

// One step per key in table order; each step's failure is ignored.
void LoadSettings(ProfileFile& profile, const std::string& iniPath, SettingsControls& controls);
void SaveSettings(ProfileFile& profile, const std::string& iniPath, SettingsControls& controls);

}  // namespace gm::settings
