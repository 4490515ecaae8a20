/*
 * Gives the program's version numbers as the GM_VERSION macros set them.
 */
#include "platform/version.h"

namespace gm {

int16_t programVersionMajor() { return GM_VERSION_MAJOR; }
int16_t programVersionMinor() { return GM_VERSION_MINOR; }

}  // namespace gm
