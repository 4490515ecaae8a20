/*
 * Reads files, resolves links, finds the program's folders and checks a file before it is
 * replaced, all through direct POSIX calls. Most free functions turn errno into a thrown error,
 * while InputFile hands errno back and holds its descriptor until it is destroyed.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "base/error.h"
#include "platform/path_parts.h"

namespace gm {

std::optional<std::string> readFileIfPresent(const std::string& path) {
  // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Only a missing entry counts as absent; a plain file in the middle of the path (ENOTDIR)
    // throws.
    if (errno == ENOENT) return std::nullopt;
    throw fileError(errno, path);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0) throw fileError(errno, path);
  if (S_ISDIR(st.st_mode)) throw fileError(EISDIR, path);
  if (!S_ISREG(st.st_mode)) throw fileError(EINVAL, path);

  std::string bytes;
  // The size is just a hint: the loop reads to the end, so a file that has grown meanwhile is
  // still read in full.
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fileError(errno, path);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

bool isFolder(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string followLinks(const std::string& path) {
  std::string current = path;
  // The same bound the kernel puts on a chain of links.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    // A missing entry ends the walk too, so a dangling link yields the path it names.
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char buffer[PATH_MAX];
    ssize_t n = ::readlink(current.c_str(), buffer, sizeof buffer);
    if (n < 0) throw fileError(errno, current);
    // readlink cuts a long target without an error, so a full buffer may hold only part of it.
    if (static_cast<size_t>(n) >= sizeof buffer) throw fileError(ENAMETOOLONG, current);
    std::string target(buffer, static_cast<size_t>(n));
    // A relative target counts from the link's own folder: /a/link pointing to ../b becomes
    // /a/../b.
    current = target.starts_with('/') ? target : folderOf(current) + "/" + target;
  }
  throw fileError(ELOOP, path);
}

void createFolderIfMissing(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return;
  throw fileError(errno, folder);
}

std::string temporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? std::string(tmp) : std::string("/tmp");
}

std::string userCacheFolder() {
  std::string base;
  // A relative value is passed over, and HOME is tried next.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/') {
    base = cache;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    base = std::string(home) + "/.cache";
    ::mkdir(base.c_str(), 0700);
  } else {
    return {};
  }
  std::string folder = base + "/gridmorph";
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return folder;
}

bool replaceableFileExists(const std::string& path) {
  struct stat old;
  if (::stat(path.c_str(), &old) != 0) {
    if (errno == ENOENT) return false;
    throw fileError(errno, path);
  }
  if (S_ISDIR(old.st_mode)) throw fileError(EISDIR, path);
  if (!S_ISREG(old.st_mode)) throw fileError(EINVAL, path);
  // Tested apart from access(), which grants root writing whatever the bits say: mode 0444 throws
  // for root too.
  if ((old.st_mode & 0222) == 0) throw fileError(EACCES, path);
  if (::access(path.c_str(), W_OK) != 0) throw fileError(errno, path);
  return true;
}

InputFile::~InputFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

int InputFile::open(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  // Stored before the checks, so the destructor closes the descriptor even when EISDIR is
  // returned.
  handle_ = fd;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  regular_ = S_ISREG(st.st_mode);
  if (regular_) size_ = static_cast<uint64_t>(st.st_size);
  return 0;
}

int64_t InputFile::read(char* buffer, size_t capacity) {
  for (;;) {
    ssize_t n = ::read(static_cast<int>(handle_), buffer, capacity);
    // A call interrupted by a signal before any byte came is repeated; other failures leave with
    // errno untouched.
    if (n >= 0 || errno != EINTR) return n;
  }
}

int InputFile::seek(uint64_t offset) {
  // lseek returns the new offset, which is reduced to 0 here; on a pipe it fails, giving -1.
  return ::lseek(static_cast<int>(handle_), static_cast<off_t>(offset), SEEK_SET) < 0 ? -1 : 0;
}

}  // namespace gm
