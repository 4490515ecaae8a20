#include "engine/import/file_byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/error.h"

namespace gm::engine {

FileByteSource::FileByteSource(std::string path) : path_(std::move(path)) {
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) fail(errno);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) fail(errno);
  if (S_ISDIR(st.st_mode)) fail(EISDIR);
  regular_ = S_ISREG(st.st_mode);
  if (regular_) size_ = static_cast<uint64_t>(st.st_size);
}

FileByteSource::~FileByteSource() {
  if (fd_ >= 0) ::close(fd_);
}

void FileByteSource::fail(int errnoValue) const {
  // Excel's wording for a file OpenText cannot find or read.
  std::string description =
      errnoValue == ENOENT || errnoValue == ENOTDIR
          ? "'" + path_ + "' が見つかりません。ファイル名およびファイルの保存場所が正しいかどうかを確認してください。"
          : "'" + path_ + "' にアクセスできません。(" + std::strerror(errnoValue) + ")";
  throw Error(err::kApplicationDefined, description);
}

size_t FileByteSource::read(char* buffer, size_t capacity) {
  for (;;) {
    ssize_t n = ::read(fd_, buffer, capacity);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) fail(errno);
  }
}

void FileByteSource::seek(uint64_t offset) {
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) fail(errno);
}

TextImportReport importTextFile(const std::string& path, const TextImportOptions& options, CellSink& sink) {
  FileByteSource source(path);
  return importText(source, options, sink);
}

}  // namespace gm::engine
