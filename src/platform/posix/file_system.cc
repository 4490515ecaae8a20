#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/error.h"
#include "common/path_parts.h"
#include "platform/file_ops.h"
#include "platform/write_all.h"

namespace gm {
namespace {

// Copies everything from `in` to `out`. copy_file_range lets the kernel
// copy between the page caches (or share the blocks, where the file system
// can) instead of passing every byte through a buffer here; where it is not
// available for these files, the bytes go through a buffer. Some files
// report nothing to copy_file_range that read() would give (generated
// ones, as in /proc): an empty answer to the first call is checked with
// read() too. Throws gm::Error naming `to`.
void copyContents(int in, int out, const std::string& to) {
  for (bool copied = false;;) {
    ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0);
    if (n > 0) {
      copied = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (copied) {
      if (n == 0) return;
      throw fileError(errno, to);
    }
    bool unsupported = n == 0 || errno == ENOSYS || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP;
    if (!unsupported) throw fileError(errno, to);
    break;  // nothing copied yet: through a buffer
  }
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fileError(errno, to);
    }
    if (n == 0) return;
    writeAll(nativeFileOps(), out, buffer, static_cast<size_t>(n), kAtTheEnd, to);
  }
}

class PosixFileSystem : public FileSystem {
 public:
  bool exists(const std::string& path) override {
    if (path.empty()) return false;
    std::string name = fileNameOf(path);
    if (name.empty() || name[0] == '.') return false;
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  bool entryExists(const std::string& path) override {
    struct stat st;
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
  }

  void copyToNewFile(const std::string& from, const std::string& to) override {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) throw fileError(errno, from);
    struct stat st;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
      int e = errno ? errno : EINVAL;
      ::close(in);
      throw fileError(S_ISDIR(st.st_mode) ? EISDIR : e, from);
    }
    FileHandle out = nativeFileOps().createNew(to, FileAccess::kUsual);
    if (out == kNoFile) {
      int e = errno;
      ::close(in);
      throw fileError(e, to);
    }
    try {
      copyContents(in, static_cast<int>(out), to);
      if (::close(static_cast<int>(out)) != 0) {
        out = kNoFile;
        throw fileError(errno, to);
      }
    } catch (...) {
      if (out != kNoFile) ::close(static_cast<int>(out));
      ::close(in);
      ::unlink(to.c_str());
      throw;
    }
    ::close(in);
  }

  void removeFile(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) throw fileError(errno, path);
  }

  bool sameFile(const std::string& a, const std::string& b) override {
    if (a.empty() || b.empty()) return false;
    struct stat sa, sb;
    bool hasA = ::stat(a.c_str(), &sa) == 0, hasB = ::stat(b.c_str(), &sb) == 0;
    if (hasA && hasB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (fileNameOf(a) != fileNameOf(b) || fileNameOf(a).empty()) return false;
    return sameFile(folderOf(a), folderOf(b));
  }

  bool folderWritable(const std::string& folder) override {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
  }
};

}  // namespace

FileSystem& nativeFileSystem() {
  static PosixFileSystem fs;
  return fs;
}

}  // namespace gm
