// Fakes for the settings tests: the five controls, a file system whose
// folders can be made unwritable (CI runs as root, for whom permission bits
// stop nothing), and an environment of a few variables.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/environment.h"
#include "platform/file_system.h"
#include "settings/settings_controls.h"

namespace gm::test {

// Three tri-state boxes and two text boxes with the main window's defaults:
// all ticked, both texts "0". A box refuses any state but 0, 1 and 2.
class FakeSettingsControls : public settings::SettingsControls {
 public:
  int16_t checks[3] = {1, 1, 1};
  std::string texts[2] = {"0", "0"};

  int16_t checkState(settings::CheckSetting box) override { return checks[index(box)]; }
  bool setCheckState(settings::CheckSetting box, int16_t state) override {
    if (state < 0 || state > 2) return false;
    checks[index(box)] = state;
    return true;
  }
  std::string text(settings::TextSetting box) override { return texts[index(box)]; }
  void setText(settings::TextSetting box, const std::string& text) override { texts[index(box)] = text; }

  // "AutoFit AutoFilter FreezePanes | Row Col", for one-line comparisons.
  std::string summary() const {
    return std::to_string(checks[0]) + " " + std::to_string(checks[1]) + " " + std::to_string(checks[2]) + " | " +
           texts[0] + " " + texts[1];
  }

 private:
  static int index(settings::CheckSetting box) { return static_cast<int>(box); }
  static int index(settings::TextSetting box) { return static_cast<int>(box); }
};

// The real file system, except that the folders in `unwritable` say they
// cannot be written.

inline Environment fakeEnvironment(std::map<std::string, std::string> variables) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace gm::test
