// Ending the program at once: every running event loop is told to leave,
// so no further window event is handled. Before the main loop has started
// (a command-line run ends during Load) main() sees the presenter ended and
// does not start it.
#pragma once

#include "app/main_window_view.h"

namespace gm::qt {

class QtProgramControl : public ProgramControl {
 public:
  void endProgram() override;
};

}  // namespace gm::qt
