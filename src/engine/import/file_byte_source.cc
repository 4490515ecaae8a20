#include "engine/import/file_byte_source.h"

#include <cerrno>
#include <cstring>

#include "base/error.h"
#include "base/file_error.h"
#include "common/progress.h"
#include "common/shown_names.h"
#include "platform/termination.h"

namespace gm::engine {
namespace {

// Excel's wording for a file OpenText cannot find or read, naming the file
// as the user knows it.
[[noreturn]] void failAsExcelWould(const std::string& path, int cause) {
  const std::string shown = shownPathOf(path);
  throw Error(err::kApplicationDefined,
              cause == ENOENT || cause == ENOTDIR
                  ? Message(MessageId::kTextFileNotFound, {shown})
                  : Message(MessageId::kTextFileNotAccessible, {shown, std::strerror(cause)}));
}

// What `call` on the file at `path` gives, a failure worded as Excel words it.
template <class Call>
auto asExcelSays(const std::string& path, Call call) {
  try {
    return call();
  } catch (const FileError& failure) {
    failAsExcelWould(path, failure.cause());
  }
}

}  // namespace

FileByteSource::FileByteSource(std::string path)
    : path_(std::move(path)), file_(asExcelSays(path_, [&] { return nativeFileSystem().openForReading(path_); })) {}

size_t FileByteSource::read(char* buffer, size_t capacity) {
  TerminationWatch::stopIfRequested();
  size_t n = asExcelSays(path_, [&] { return file_.read(buffer, capacity); });
  position_ += n;
  reportProgress(position_, file_.size());
  return n;
}

void FileByteSource::seek(uint64_t offset) {
  asExcelSays(path_, [&] { file_.seek(offset); });
  position_ = offset;
}

TextImportReport importTextFile(const std::string& path, const TextImportOptions& options, CellSink& sink) {
  FileByteSource source(path);
  return importText(source, options, sink);
}

}  // namespace gm::engine
