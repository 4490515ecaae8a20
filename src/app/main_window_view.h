// The main window as its presenter sees it: control values, enabled states,
// selection, focus and the caption. The Qt window (app/qt/) and the Win32
// window (app/win32/) implement it; tests use a fake. Indexes follow the control arrays: txtFile[0] input, txtFile[1]
// output; optType[0] comma-separated, [1] tab-separated, [2] fixed length.
#pragma once

#include <cstdint>
#include <string>

#include "settings/settings_controls.h"

namespace gm {

class MainWindowView : public settings::SettingsControls {
 public:
  virtual std::string caption() = 0;
  virtual void setCaption(const std::string& caption) = 0;

  virtual std::string fileText(int index) = 0;
  virtual void setFileText(int index, const std::string& text) = 0;
  // Selection in characters; start 0 and the text's length selects it all.
  virtual void selectFileText(int index, int start, int length) = 0;
  virtual void focusFileBox(int index) = 0;

  virtual bool optTypeSelected(int index) = 0;
  // Selects one format button (the others clear), as a click on it would.
  virtual void selectOptType(int index) = 0;

  virtual void setEditButtonEnabled(bool enabled) = 0;

  // The window handle that owns dialogs (0 when there is none).
  virtual uintptr_t handle() = 0;

  // Asks the window to close; the window then runs QueryUnload.
  virtual void close() = 0;
};

// The field-length dialog as the main window uses it.
class FieldLengthDialogHost {
 public:
  virtual ~FieldLengthDialogHost() = default;
  // Creates the dialog hidden when it does not exist.
  virtual void load() = 0;
  // Shows it modally over the owner (creating it first when it was closed
  // with its close box); returns once it is hidden or closed.
  virtual void showModal() = 0;
};

// Ending the program at once, without further window events.
class ProgramControl {
 public:
  virtual ~ProgramControl() = default;
  virtual void endProgram() = 0;
};

}  // namespace gm
