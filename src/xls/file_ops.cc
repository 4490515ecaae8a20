/*
 * Forwards calls straight to the system, so short writes, interrupts and errno are left to the
 * caller.
 */
#include "xls/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace gm::xls {

// The leading :: picks the system function; without it the method would call itself.
int FileOps::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileOps::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
ssize_t FileOps::pwrite(int fd, const void* data, size_t size, off_t offset) { return ::pwrite(fd, data, size, offset); }
int FileOps::fsync(int fd) { return ::fsync(fd); }
int FileOps::startWriteback(int fd, off_t offset, off_t size) {
#ifdef SYNC_FILE_RANGE_WRITE
  return ::sync_file_range(fd, offset, size, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd, (void)offset, (void)size;
  return 0;
#endif
}
int FileOps::close(int fd) { return ::close(fd); }
int FileOps::rename(const char* from, const char* to) { return ::rename(from, to); }
int FileOps::unlink(const char* path) { return ::unlink(path); }

FileOps& posixFileOps() {
  // Built once, on first use, and shared by every caller; it has no fields to guard.
  static FileOps ops;
  return ops;
}

}  // namespace gm::xls
