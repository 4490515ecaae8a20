#include "settings/sheet_settings.h"

#include <exception>

#include "common/int16.h"

namespace gm::settings {
namespace {

// One key's step: whatever fails in it is dropped here, without a word, so
// that the next key still runs.
template <typename Step>
void standAlone(Step step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

void LoadSettings(ProfileFile& profile, const std::string& iniPath, SettingsControls& controls) {
  for (const SettingKey& key : kSettingKeys) {
    standAlone([&] {
      int32_t number = profile.getInt(kSettingsSection, key.name, key.defaultValue, iniPath);
      if (auto* box = std::get_if<CheckSetting>(&key.control)) {
        // toInt16 throws for a number outside 16 bits; a refused state
        // (false) leaves the box as it was, which is all that is wanted.
        controls.setCheckState(*box, toInt16(number));
      } else {
        controls.setText(std::get<TextSetting>(key.control), std::to_string(number));
      }
    });
  }
}

void SaveSettings(ProfileFile& profile, const std::string& iniPath, SettingsControls& controls) {
  for (const SettingKey& key : kSettingKeys) {
    standAlone([&] {
      std::string value;
      if (auto* box = std::get_if<CheckSetting>(&key.control))
        value = std::to_string(controls.checkState(*box));
      else
        value = controls.text(std::get<TextSetting>(key.control));
      profile.writeString(kSettingsSection, key.name, value, iniPath);
    });
  }
}

}  // namespace gm::settings
