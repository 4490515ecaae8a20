#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/file_error.h"
#include "platform/native_file_system.h"

namespace gm {
namespace {

int fd(const OpenFile& file) { return static_cast<int>(file.handle()); }

}  // namespace

InputFile NativeFileSystem::openForReading(const std::string& path) {
  int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw FileError::ofReading(errno, path);
  struct stat st {};
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(in);
    throw FileError::ofReading(error, path);
  }
  const bool regular = S_ISREG(st.st_mode);
  return InputFile(*this, in, path, regular, regular ? static_cast<uint64_t>(st.st_size) : 0);
}

OutputFile NativeFileSystem::createNew(const std::string& path, FileAccess access) {
  // O_EXCL with O_CREAT refuses any entry at `path`, a dangling link
  // included. The mode, less the umask, is the file's from the start.
  const mode_t mode = access == FileAccess::kOwnerOnly ? 0600 : 0666;
  int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (out < 0) throw FileError::of(errno, path);
  return OutputFile(*this, out, path);
}

size_t NativeFileSystem::read(InputFile& file, char* buffer, size_t capacity) {
  for (;;) {
    ssize_t n = ::read(fd(file), buffer, capacity);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) throw FileError::ofReading(errno, file.shownAs());
  }
}

void NativeFileSystem::seek(InputFile& file, uint64_t offset) {
  if (::lseek(fd(file), static_cast<off_t>(offset), SEEK_SET) < 0) throw FileError::ofReading(errno, file.shownAs());
}

size_t NativeFileSystem::write(OutputFile& file, const void* data, size_t size, int64_t offset) {
  for (;;) {
    ssize_t n = offset == kAtTheEnd ? ::write(fd(file), data, size)
                                    : ::pwrite(fd(file), data, size, static_cast<off_t>(offset));
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) throw FileError::of(errno, file.shownAs());
  }
}

void NativeFileSystem::startWriteback(OutputFile& file, uint64_t offset, uint64_t size) {
#ifdef SYNC_FILE_RANGE_WRITE
  ::sync_file_range(fd(file), static_cast<off_t>(offset), static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
#else
  (void)file, (void)offset, (void)size;
#endif
}

void NativeFileSystem::copyOwnerAndMode(OutputFile& file, const std::string& model) {
  struct stat old;
  if (::stat(model.c_str(), &old) != 0) throw FileError::of(errno, file.shownAs());
  // Only a privileged user may give the file to someone else; for the
  // others it becomes theirs, as any rewrite by them would make it. The
  // owner goes first: changing it may clear mode bits.
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    if (::fchown(fd(file), old.st_uid, old.st_gid) != 0) {
      // Not allowed: the permission bits below are still kept.
    }
  }
  if (::fchmod(fd(file), old.st_mode & 07777) != 0) throw FileError::of(errno, file.shownAs());
}

void NativeFileSystem::flush(OutputFile& file) {
  if (::fsync(fd(file)) != 0) throw FileError::of(errno, file.shownAs());
}

void NativeFileSystem::close(OpenFile& file) {
  if (::close(fd(file)) != 0) throw FileError::of(errno, file.shownAs());
}

}  // namespace gm
