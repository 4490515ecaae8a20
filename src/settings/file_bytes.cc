#include "settings/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>

#include "common/error.h"
#include "common/path_parts.h"

namespace gm::settings {
namespace {

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the close's own failure (a full disk can show
  // only here on some file systems).
  int close() {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

void writeAll(int fd, std::string_view bytes, const std::string& what) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fileError(errno, what);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// A new, exclusively created file next to `path`, hidden by its leading dot.
// O_EXCL never takes over an entry that stands there (a link included).
int createTemporaryBeside(const std::string& path, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  std::string stem = folderOf(path) + "/." + fileNameOf(path) + ".tmp-" + std::to_string(::getpid());
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = stem + "-" + std::to_string(counter++);
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) throw fileError(errno, path);
  }
  throw fileError(EEXIST, tempPath);
}

}  // namespace

std::optional<std::string> readFileIfPresent(const std::string& path) {
  // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw fileError(errno, path);
  }
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) throw fileError(errno, path);
  if (S_ISDIR(st.st_mode)) throw fileError(EISDIR, path);
  if (!S_ISREG(st.st_mode)) throw fileError(EINVAL, path);

  std::string bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fileError(errno, path);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

std::string followLinks(const std::string& path) {
  std::string current = path;
  // The same bound the kernel puts on a chain of links.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char buffer[PATH_MAX];
    ssize_t n = ::readlink(current.c_str(), buffer, sizeof buffer);
    if (n < 0) throw fileError(errno, current);
    if (static_cast<size_t>(n) >= sizeof buffer) throw fileError(ENAMETOOLONG, current);
    std::string target(buffer, static_cast<size_t>(n));
    current = target.starts_with('/') ? target : folderOf(current) + "/" + target;
  }
  throw fileError(ELOOP, path);
}

void replaceFileAtomically(const std::string& path, std::string_view bytes) {
  struct stat old;
  bool replacing = ::stat(path.c_str(), &old) == 0;
  if (replacing) {
    if (S_ISDIR(old.st_mode)) throw fileError(EISDIR, path);
    if (!S_ISREG(old.st_mode)) throw fileError(EINVAL, path);
    if ((old.st_mode & 0222) == 0) throw fileError(EACCES, path);
    if (::access(path.c_str(), W_OK) != 0) throw fileError(errno, path);
  } else if (errno != ENOENT) {
    throw fileError(errno, path);
  }

  std::string tempPath;
  Descriptor fd(createTemporaryBeside(path, tempPath));
  try {
    writeAll(fd.get(), bytes, path);
    if (replacing) {
      // Only a privileged user may give the file to someone else; for the
      // others it becomes theirs, as any rewrite by them would make it. The
      // owner goes first: changing it may clear mode bits.
      if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
          // Not allowed: the permission bits below are still kept.
        }
      }
      if (::fchmod(fd.get(), old.st_mode & 07777) != 0) throw fileError(errno, path);
    }
    if (::fsync(fd.get()) != 0) throw fileError(errno, path);
    if (fd.close() != 0) throw fileError(errno, path);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) throw fileError(errno, path);
  } catch (...) {
    ::unlink(tempPath.c_str());
    throw;
  }
}

void createFolderIfMissing(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return;
  throw fileError(errno, folder);
}

}  // namespace gm::settings
