// The desktop opener here: starts `program` (searched on PATH when it has
// no "/") with the file's path as its one argument; the child is reaped in
// the background when it ends, without the caller waiting for it.
#pragma once

#include <string>
#include <utility>

#include "platform/desktop_opener.h"

namespace gm {

class PosixDesktopOpener : public DesktopOpener {
 public:
  // xdg-open picks the desktop's program for each file.
  explicit PosixDesktopOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  bool open(const std::string& path) override;

 private:
  std::string program_;
};

}  // namespace gm
