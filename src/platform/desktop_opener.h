// The desktop's default program for a file ("open with").
#pragma once

#include <string>

namespace gm {

class DesktopOpener {
 public:
  virtual ~DesktopOpener() = default;
  // Starts the program for the file, without a shell and without waiting
  // for it to end. True when a program was started.
  virtual bool open(const std::string& path) = 0;
};

// The desktop's own choice of program (xdg-open on Linux, the shell's
// "open" on Windows).
DesktopOpener& nativeDesktopOpener();

}  // namespace gm
