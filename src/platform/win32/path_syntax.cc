/*
 * Makes the Windows path rules the native ones on this platform.
 */
#include "platform/path_syntax.h"

namespace gm {

const PathSyntax& nativePathSyntax() { return kWindowsPaths; }

}  // namespace gm
