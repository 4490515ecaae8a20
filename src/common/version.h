// The program's version, from the build.
#pragma once

#include <cstdint>

namespace gm {

int16_t programVersionMajor();
int16_t programVersionMinor();

}  // namespace gm
