// A file on disk as a ByteSource (a regular file can seek).
#pragma once

#include <string>

#include "engine/import/text_import.h"

namespace gm::engine {

class FileByteSource : public ByteSource {
 public:
  // Opens `path` for reading; a missing or unreadable file (a folder, no
  // permission) raises gm::Error 1004 with a description that names it.
  explicit FileByteSource(std::string path);
  ~FileByteSource() override;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;

  size_t read(char* buffer, size_t capacity) override;
  bool canSeek() const override { return regular_; }
  void seek(uint64_t offset) override;
  uint64_t sizeHint() const override { return size_; }

 private:
  [[noreturn]] void fail(int errnoValue) const;

  std::string path_;
  int fd_ = -1;
  bool regular_ = false;
  uint64_t size_ = 0;  // of a regular file, when opened
};

}  // namespace gm::engine
