// A file on disk as a ByteSource (a regular file can seek). Each read is a
// safe point of the import: it stops there on a termination request, and
// reports how far into the file it is (common/progress.h).
#pragma once

#include <string>

#include "engine/import/text_import.h"
#include "platform/file_system.h"

namespace gm::engine {

class FileByteSource : public ByteSource {
 public:
  // Opens `path` for reading; a missing or unreadable file (a folder, no
  // permission) raises gm::Error 1004 with a description that names it.
  explicit FileByteSource(std::string path);
  size_t read(char* buffer, size_t capacity) override;
  bool canSeek() const override { return file_.isRegular(); }
  void seek(uint64_t offset) override;
  uint64_t sizeHint() const override { return file_.size(); }

 private:
  std::string path_;
  InputFile file_;
  uint64_t position_ = 0;
};

}  // namespace gm::engine
