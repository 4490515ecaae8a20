/*
 * Defines the shared globals, which start out empty or zero.
 */
#include "common/globals.h"

namespace gm {

std::string gIniPath;
std::vector<int16_t> gFieldLen;
int16_t gFieldCount = 0;

}  // namespace gm
