// Ending the program at once on Windows: every message loop stops before
// it handles another message, the modal dialog's included, so no further
// window event runs. Before the main loop has started (a command-line run
// ends during Load) wWinMain sees the presenter ended and does not start it.
#pragma once

#include "app/main_window_view.h"

namespace gm::win32 {

class Win32ProgramControl : public ProgramControl {
 public:
  void endProgram() override;
};

}  // namespace gm::win32
