// The one loop that writes a whole piece of a file: short writes are
// continued, interrupted ones retried, and a write that takes no byte at
// all is taken as a full disk (it would otherwise loop for ever).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_ops.h"

namespace gm {

inline constexpr int64_t kAtTheEnd = -1;

// Writes all of `data` at `offset`, or at the end of what was written
// (kAtTheEnd). Throws gm::Error (a file error naming `path`).
void writeAll(FileOps& ops, FileHandle file, const void* data, size_t size, int64_t offset, const std::string& path);

}  // namespace gm
