/*
 * Repeats OutputFile::write over the rest of a buffer until nothing is left.
 */
#include "platform/write_all.h"

#include <cerrno>

#include "base/file_error.h"

namespace gm {

void writeAll(OutputFile& file, const void* data, size_t size, int64_t offset) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t done = 0; done < size;) {
    // kAtTheEnd is a marker, so it is passed unchanged; a real offset advances by `done`.
    size_t n =
        file.write(bytes + done, size - done, offset == kAtTheEnd ? kAtTheEnd : offset + static_cast<int64_t>(done));
    if (n == 0) throw FileError::of(ENOSPC, file.shownAs());
    done += n;
  }
}

}  // namespace gm
