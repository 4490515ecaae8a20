// The operating system's converters between code page 932 (Microsoft's
// Shift_JIS with the NEC and IBM extensions) and UTF-8: glibc's iconv on
// Linux, Windows' own code page 932 on Windows, made to agree with glibc
// where the two differ, so that a file gives the same cells everywhere. The
// CP932 codec (platform/cp932.h) is built on these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gm {

// Convert as much of `in` as they can, appending to `out`, and stop at the
// first sequence that has no counterpart (or is incomplete); they return
// the bytes of `in` consumed. Thread-safe. When the converter itself is
// missing, they consume nothing.
size_t convertCp932ToUtf8(std::string_view in, std::string& out);
size_t convertUtf8ToCp932(std::string_view in, std::string& out);

}  // namespace gm
