// The program's version, from the build: on Windows the one the executable
// carries in its version resource (platform/win32/version.cc).
#pragma once

#include <cstdint>

namespace gm {

int16_t programVersionMajor();
int16_t programVersionMinor();

}  // namespace gm
