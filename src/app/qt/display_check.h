// Whether the desktop program has a display to show its window on, asked
// before QApplication is made: without one Qt prints its own message and
// aborts the process, where the program should point at the converter.
//
//   if (noDisplay(processEnvironment(), {argv + 1, argv + argc})) {
//     std::fputs(kNoDisplayMessage, stderr);
//     return 2;
//   }
//
// There is no display when neither DISPLAY (X11) nor WAYLAND_DISPLAY is set
// (an empty value counts as unset), no "-display" option names an X server,
// and the platform Qt will use needs one: none is chosen (Qt's default is
// xcb), or every platform in the choice ("-platform NAME", else
// QT_QPA_PLATFORM, a list separated by ";", each "name:options") is xcb or
// a Wayland one. Other platforms (offscreen, vnc, eglfs ...) need no display.
#pragma once

#include <string>
#include <vector>

#include "platform/environment.h"

namespace gm::qt {

inline constexpr const char* kNoDisplayMessage = "gridmorph: no display: use gridmorph-convert\n";

// `arguments` are the program's, after its own name, as Qt will see them.
bool noDisplay(const Environment& env, const std::vector<std::string>& arguments);

}  // namespace gm::qt
