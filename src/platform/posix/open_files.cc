#include "platform/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace gm {
namespace {

int fd(FileHandle file) { return static_cast<int>(file); }

}  // namespace

FileHandle FileOps::createNew(const std::string& path, FileAccess access) {
  // O_EXCL with O_CREAT refuses any entry at `path`, a dangling link
  // included. The mode, less the umask, is the file's from the start.
  const mode_t mode = access == FileAccess::kOwnerOnly ? 0600 : 0666;
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
}

int64_t FileOps::write(FileHandle file, const void* data, size_t size) { return ::write(fd(file), data, size); }

int64_t FileOps::writeAt(FileHandle file, const void* data, size_t size, uint64_t offset) {
  return ::pwrite(fd(file), data, size, static_cast<off_t>(offset));
}

int FileOps::startWriteback(FileHandle file, uint64_t offset, uint64_t size) {
#ifdef SYNC_FILE_RANGE_WRITE
  return ::sync_file_range(fd(file), static_cast<off_t>(offset), static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
#else
  (void)file, (void)offset, (void)size;
  return 0;
#endif
}

int FileOps::copyOwnerAndMode(FileHandle file, const std::string& model) {
  struct stat old;
  if (::stat(model.c_str(), &old) != 0) return -1;
  // Only a privileged user may give the file to someone else; for the
  // others it becomes theirs, as any rewrite by them would make it. The
  // owner goes first: changing it may clear mode bits.
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    if (::fchown(fd(file), old.st_uid, old.st_gid) != 0) {
      // Not allowed: the permission bits below are still kept.
    }
  }
  return ::fchmod(fd(file), old.st_mode & 07777);
}

int FileOps::flush(FileHandle file) { return ::fsync(fd(file)); }
int FileOps::close(FileHandle file) { return ::close(fd(file)); }
int FileOps::replace(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }
int FileOps::remove(const std::string& path) { return ::unlink(path.c_str()); }

void FileOps::flushFolder(const std::string& folder) {
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

FileOps& nativeFileOps() {
  static FileOps ops;
  return ops;
}

}  // namespace gm
