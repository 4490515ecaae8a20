// The five sheet settings kept in the settings file between runs: the keys,
// their defaults, and the two routines that move them between the file and
// the main window's controls.
//
//   [Settings]
//   AutoFit=1        check box state: 0 cleared, 1 ticked, 2 greyed
//   AutoFilter=1
//   FreezePanes=1
//   Row=0            the start row's text as typed
//   Col=0            the start column's text as typed
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "settings/profile.h"
#include "settings/settings_controls.h"

namespace gm::settings {

inline constexpr const char* kSettingsSection = "Settings";

struct SettingKey {
  const char* name;
  int32_t defaultValue;
  std::variant<CheckSetting, TextSetting> control;
};

// In the order in which both routines handle them.
inline constexpr std::array<SettingKey, 5> kSettingKeys{{
    {"AutoFit", 1, CheckSetting::AutoFit},
    {"AutoFilter", 1, CheckSetting::AutoFilter},
    {"FreezePanes", 1, CheckSetting::FreezePanes},
    {"Row", 0, TextSetting::Row},
    {"Col", 0, TextSetting::Col},
}};

// Reads each key and applies it to its control. A check value is taken as
// a 16-bit state; one outside 16 bits, or one the box refuses (not 0, 1 or
// 2), leaves the box as it was. Row and Col show the number read, in
// decimal. Each key stands alone: a failure skips that key, silently.
void LoadSettings(ProfileFile& profile, const std::string& iniPath, SettingsControls& controls);

// Writes each key from its control: a check state in decimal digits, Row and
// Col exactly as typed (possibly empty). A key that cannot be written is
// skipped silently, and the next one is tried.
void SaveSettings(ProfileFile& profile, const std::string& iniPath, SettingsControls& controls);

}  // namespace gm::settings
