// The desktop opener here: starts `program` (searched on PATH when it has
// no "/") with the file's path as its one argument, and gives its verdict
// when it ends within `verdictWait`; the child is reaped in the background
// when it ends, without the caller waiting for it.
//
// xdg-open's exit codes: 0 it opened the file, 1 a wrong command line, 2 the
// file is missing, 3 a required tool could not be found (no program for the
// file's type, nor a browser to fall back on), 4 the action failed (among
// others, the desktop's own launcher found no program). A missing xdg-open
// and 3 read as "no program for the type"; any other failure is passed on
// with its code. Most desktops' launchers start the program and end at
// once; xdg-open's generic mode (no known desktop) runs the program as its
// own child and ends with it, so a program still running after the wait
// counts as started.
#pragma once

#include <chrono>
#include <string>
#include <utility>

#include "platform/desktop_opener.h"

namespace gm {

class PosixDesktopOpener : public DesktopOpener {
 public:
  // Long enough for xdg-open to look up the type and its program on a slow
  // machine; short enough not to hold up the program that asked.
  static constexpr std::chrono::milliseconds kVerdictWait{3000};

  // xdg-open picks the desktop's program for each file.
  explicit PosixDesktopOpener(std::string program = "xdg-open", std::chrono::milliseconds verdictWait = kVerdictWait)
      : program_(std::move(program)), verdictWait_(verdictWait) {}
  OpenOutcome open(const std::string& path) override;

 private:
  std::string program_;
  std::chrono::milliseconds verdictWait_;
};

}  // namespace gm
