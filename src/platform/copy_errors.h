// The failure of a copy whose source changed while it was copied
// (FileSystem::copyToNewFile), worded once for every system.
#pragma once

#include <string>

#include "base/error.h"

namespace gm {

// Error 75, naming `from` and telling the user to convert again once the
// file has been written.
Error sourceChangedWhileCopied(const std::string& from);

}  // namespace gm
