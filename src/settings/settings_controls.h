// The five controls whose values the settings file keeps, as the settings
// routines see them. The main window's view implements this.
#pragma once

#include <cstdint>
#include <string>

namespace gm::settings {

enum class CheckSetting { AutoFit, AutoFilter, FreezePanes };
enum class TextSetting { Row, Col };

class SettingsControls {
 public:
  virtual ~SettingsControls() = default;
  // A check box's state: 0 cleared, 1 ticked, 2 greyed.
  virtual int16_t checkState(CheckSetting box) = 0;
  // Sets the state; a box refuses any value but 0, 1 and 2 (and keeps its
  // state), which the caller sees as false.
  virtual bool setCheckState(CheckSetting box, int16_t state) = 0;
  virtual std::string text(TextSetting box) = 0;
  virtual void setText(TextSetting box, const std::string& text) = 0;
};

}  // namespace gm::settings
