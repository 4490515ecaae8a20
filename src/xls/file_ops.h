// The few POSIX calls an atomic save makes, behind an interface so that
// tests can make any one of them fail (a full disk, a refused rename)
// without needing a real full disk or non-root permissions.
// Each call returns what its POSIX namesake returns and sets errno alike.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace gm::xls {

class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t write(int fd, const void* data, size_t size);
  virtual ssize_t pwrite(int fd, const void* data, size_t size, off_t offset);
  virtual int fsync(int fd);
  // sync_file_range(fd, offset, size, SYNC_FILE_RANGE_WRITE): starts
  // writing those bytes to disk without waiting, so that the final fsync has
  // less left to wait for. Only a hint (returns 0 where there is no such call).
  virtual int startWriteback(int fd, off_t offset, off_t size);
  virtual int close(int fd);
  virtual int rename(const char* from, const char* to);
  virtual int unlink(const char* path);
};

// The real calls.
FileOps& posixFileOps();

}  // namespace gm::xls
