// Building the CP932 lookup tables (platform/cp932.h) from the operating
// system's converter, every byte and pair asked about. Where the build can
// run it (not when cross-compiling), it does so once, when the program is
// built, and the program carries the tables; elsewhere cp932Tables() builds
// them on first use.
#pragma once

#include "platform/cp932.h"

namespace gm {

Cp932Tables buildCp932Tables();

}  // namespace gm
