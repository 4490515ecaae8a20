/*
 * Gives an open file a single owner: a move hands the handle over and leaves kNoFile behind, while
 * assignment and destruction close whatever is still held and swallow the failure that a direct
 * close() would report.
 */
#include <utility>

#include "platform/file_system.h"

namespace gm {

OpenFile::OpenFile(FileSystem& fs, FileHandle handle, std::string path)
    : fs_(&fs), handle_(handle), shownAs_(std::move(path)) {}

OpenFile::OpenFile(OpenFile&& other) noexcept
    : fs_(other.fs_), handle_(std::exchange(other.handle_, kNoFile)), shownAs_(std::move(other.shownAs_)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  if (this != &other) {
    closeQuietly();
    fs_ = other.fs_;
    handle_ = std::exchange(other.handle_, kNoFile);
    shownAs_ = std::move(other.shownAs_);
  }
  return *this;
}

OpenFile::~OpenFile() { closeQuietly(); }

void OpenFile::close() {
  if (!isOpen()) return;
  // The system takes the handle back whether or not it reports a failure.
  struct Closed {
    // Clears handle_ even when the call below throws, so the destructor does not close it again.
    FileHandle& handle;
    ~Closed() { handle = kNoFile; }
  } closed{handle_};
  fs_->close(*this);
}

void OpenFile::closeQuietly() noexcept {
  try {
    close();
  } catch (...) {
  }
}

}  // namespace gm
