// The one loop that writes a whole piece of a file: short writes are
// continued, and a write that takes no byte at all is taken as a full disk
// (it would otherwise loop for ever).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/file_system.h"

namespace gm {

// Writes all of `data` at `offset`, or at the end of what was written
// (kAtTheEnd). Throws a file error naming the file (OpenFile::shownAs).
void writeAll(OutputFile& file, const void* data, size_t size, int64_t offset);

}  // namespace gm
