#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "common/error.h"
#include "common/path_parts.h"
#include "common/platform.h"

extern char** environ;

namespace gm {
namespace {

// Copies everything from `in` to `out`; 0 or the errno of the failure.
// copy_file_range lets the kernel copy between the page caches (or share
// the blocks, where the file system can) instead of passing every byte
// through a buffer here; where it is not available for these files, the
// bytes go through a buffer. Some files report nothing to copy_file_range
// that read() would give (generated ones, as in /proc): an empty answer to
// the first call is checked with read() too.
int copyContents(int in, int out) {
  for (bool copied = false;;) {
    ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0);
    if (n > 0) {
      copied = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (copied) return n == 0 ? 0 : errno;
    bool unsupported = n == 0 || errno == ENOSYS || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP;
    if (!unsupported) return errno;
    break;  // nothing copied yet: through a buffer
  }
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += w;
    }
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
    // O_EXCL with O_CREAT refuses any entry at `to`, a dangling link included.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
      int e = errno;
      ::close(in);
      throw fileError(e, to);
    }
    int failure = copyContents(in, out);
    if (::close(out) != 0 && !failure) failure = errno;
    ::close(in);
    if (failure) {
      ::unlink(to.c_str());
      throw fileError(failure, to);
    }
  }

  void removeFile(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) throw fileError(errno, path);
  }

  void renameNoReplace(const std::string& from, const std::string& to) override {
    // link + unlink gives a rename that never replaces an existing entry,
    // on every file system that has hard links.
    if (::link(from.c_str(), to.c_str()) != 0) throw fileError(errno, to);
    if (::unlink(from.c_str()) != 0) {
      int e = errno;
      ::unlink(to.c_str());
      throw fileError(e, from);
    }
  }

  bool sameFile(const std::string& a, const std::string& b) override {
    struct stat sa, sb;
    if (a.empty() || b.empty()) return false;
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }

  bool folderWritable(const std::string& folder) override {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
  }
};

}  // namespace

FileSystem& posixFileSystem() {
  static PosixFileSystem fs;
  return fs;
}

bool PosixDesktopOpener::open(const std::string& path) {
  // The program is started directly (no shell, so no character of the path
  // is interpreted) and not waited for: a detached thread waits for this one
  // child, so that it leaves no zombie behind however long the caller runs.
  // There is no SIGCHLD handler; other children are left to their waiters.
  std::string programCopy = program_;
  std::string pathCopy = path;
  char* argv[] = {programCopy.data(), pathCopy.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid;
  int rc = posix_spawnp(&pid, programCopy.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  try {
    std::thread([pid] {
      while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the program runs all the same, and its entry
    // stays until this process ends.
  }
  return true;
}

DesktopOpener& posixDesktopOpener() {
  static PosixDesktopOpener opener;
  return opener;
}

std::string PosixProcessInfo::programFolder() {
  char buffer[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  return folderOf(std::string(buffer, static_cast<size_t>(n)));
}

std::string PosixProcessInfo::commandLine() {
  std::string line;
  for (size_t i = 0; i < arguments_.size(); ++i) {
    if (i) line += ' ';
    line += arguments_[i];
  }
  return line;
}

int16_t programVersionMajor() { return GM_VERSION_MAJOR; }
int16_t programVersionMinor() { return GM_VERSION_MINOR; }

bool moreThanOneCore() {
  cpu_set_t cpus;
  if (::sched_getaffinity(0, sizeof cpus, &cpus) != 0) return false;
  return CPU_COUNT(&cpus) > 1;
}

}  // namespace gm
