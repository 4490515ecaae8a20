// How the system the program runs on spells paths (base/path_text.h):
// POSIX's "/", or Windows' "\" and "/" with drive letters. The path rules in
// that syntax are platform/path_parts.h's.
#pragma once

#include "base/path_text.h"

namespace gm {

const PathSyntax& nativePathSyntax();

}  // namespace gm
