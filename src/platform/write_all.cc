#include "platform/write_all.h"

#include <cerrno>

#include "base/error.h"

namespace gm {

void writeAll(FileOps& ops, FileHandle file, const void* data, size_t size, int64_t offset, const std::string& path) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t done = 0; done < size;) {
    int64_t n = offset == kAtTheEnd
                    ? ops.write(file, bytes + done, size - done)
                    : ops.writeAt(file, bytes + done, size - done, static_cast<uint64_t>(offset) + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fileError(errno, path);
    }
    if (n == 0) throw fileError(ENOSPC, path);
    done += static_cast<size_t>(n);
  }
}

}  // namespace gm
