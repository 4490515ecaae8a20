#include "engine/import/file_byte_source.h"

#include <cerrno>
#include <cstring>

#include "base/error.h"
#include "common/progress.h"
#include "common/shown_names.h"
#include "platform/termination.h"

namespace gm::engine {

FileByteSource::FileByteSource(std::string path) : path_(std::move(path)) {
  if (int error = file_.open(path_)) fail(error);
}

void FileByteSource::fail(int errnoValue) const {
  // Excel's wording for a file OpenText cannot find or read, naming the
  // file as the user knows it.
  const std::string shown = shownPathOf(path_);
  throw Error(err::kApplicationDefined,
              errnoValue == ENOENT || errnoValue == ENOTDIR
                  ? Message(MessageId::kTextFileNotFound, {shown})
                  : Message(MessageId::kTextFileNotAccessible, {shown, std::strerror(errnoValue)}));
}

size_t FileByteSource::read(char* buffer, size_t capacity) {
  TerminationWatch::stopIfRequested();
  int64_t n = file_.read(buffer, capacity);
  if (n < 0) fail(errno);
  position_ += static_cast<uint64_t>(n);
  reportProgress(position_, file_.size());
  return static_cast<size_t>(n);
}

void FileByteSource::seek(uint64_t offset) {
  if (file_.seek(offset) != 0) fail(errno);
  position_ = offset;
}

TextImportReport importTextFile(const std::string& path, const TextImportOptions& options, CellSink& sink) {
  FileByteSource source(path);
  return importText(source, options, sink);
}

}  // namespace gm::engine
