#include "xlsx/zip_writer.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>

#include "base/error.h"
#include "platform/write_all.h"

namespace gm::xlsx {
namespace {

using Stream = ZipWriter::Stream;

// minizip's I/O callbacks. C code calls them: nothing may be thrown
// through it, so a failure is kept in the stream for check() to rethrow.

voidpf ZCALLBACK openStream(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK readStream(voidpf, voidpf, void*, uLong) { return 0; }

uLong ZCALLBACK writeStream(voidpf, voidpf stream, const void* data, uLong size) {
  Stream& s = *static_cast<Stream*>(stream);
  try {
    const char* bytes = static_cast<const char*>(data);
    uLong done = 0;
    // A write within what was written (a header put in afterwards), then
    // at the end: the file's own position is always its end.
    if (s.position < s.end) {
      const uLong within = static_cast<uLong>(std::min<uint64_t>(size, s.end - s.position));
      writeAll(*s.file, bytes, within, static_cast<int64_t>(s.position));
      done = within;
    }
    if (done < size) writeAll(*s.file, bytes + done, size - done, kAtTheEnd);
    s.position += size;
    s.end = std::max(s.end, s.position);
    return size;
  } catch (...) {
    if (!s.failure) s.failure = std::current_exception();
    return 0;
  }
}

ZPOS64_T ZCALLBACK tellStream(voidpf, voidpf stream) { return static_cast<Stream*>(stream)->position; }

long ZCALLBACK seekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  Stream& s = *static_cast<Stream*>(stream);
  uint64_t to;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: to = offset; break;
    case ZLIB_FILEFUNC_SEEK_CUR: to = s.position + offset; break;
    case ZLIB_FILEFUNC_SEEK_END: to = s.end + offset; break;
    default: return -1;
  }
  if (to > s.end) return -1;  // no holes
  s.position = to;
  return 0;
}

int ZCALLBACK closeStream(voidpf, voidpf) { return 0; }

int ZCALLBACK streamError(voidpf, voidpf stream) { return static_cast<Stream*>(stream)->failure ? 1 : 0; }

zip_fileinfo infoAt(uint32_t dosTime) {
  zip_fileinfo info{};
  info.dosDate = dosTime;
  return info;
}

}  // namespace

ZipWriter::ZipWriter(OutputFile& file, std::string path) : path_(std::move(path)), stream_{&file, 0, 0, nullptr} {
  file.reportFailuresAs(path_);
  zlib_filefunc64_def io{};
  io.zopen64_file = openStream;
  io.zread_file = readStream;
  io.zwrite_file = writeStream;
  io.ztell64_file = tellStream;
  io.zseek64_file = seekStream;
  io.zclose_file = closeStream;
  io.zerror_file = streamError;
  io.opaque = &stream_;
  zip_ = zipOpen2_64(path_.c_str(), APPEND_STATUS_CREATE, nullptr, &io);
  if (!zip_) throw std::bad_alloc();  // it writes nothing yet: only its memory can fail
}

ZipWriter::~ZipWriter() {
  // minizip frees what it holds only on zipClose, which also writes the
  // central directory: into a file that is then removed, or that failed.
  if (zip_) zipClose(zip_, nullptr);
}

void ZipWriter::add(const std::string& name, std::string_view bytes, uint32_t dosTime) {
  zip_fileinfo info = infoAt(dosTime);
  check(zipOpenNewFileInZip4_64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                0, 0));
  // The small parts only: well within what one call takes.
  if (bytes.size() > std::numeric_limits<unsigned>::max()) throw std::length_error("zip member");
  check(zipWriteInFileInZip(zip_, bytes.data(), static_cast<unsigned>(bytes.size())));
  check(zipCloseFileInZip(zip_));
}

void ZipWriter::beginRaw(const std::string& name, uint32_t dosTime, int level, bool zip64) {
  zip_fileinfo info = infoAt(dosTime);
  check(zipOpenNewFileInZip4_64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, level, 1,
                                -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0, zip64 ? 1 : 0));
}

void ZipWriter::writeRaw(const char* data, size_t size) {
  constexpr size_t kMostPerCall = size_t{1} << 30;
  for (size_t done = 0; done < size;) {
    const size_t piece = std::min(size - done, kMostPerCall);
    check(zipWriteInFileInZip(zip_, data + done, static_cast<unsigned>(piece)));
    done += piece;
  }
}

void ZipWriter::endRaw(uint64_t uncompressedBytes, uint32_t crc) {
  check(zipCloseFileInZipRaw64(zip_, uncompressedBytes, crc));
}

void ZipWriter::close() {
  zipFile zip = zip_;
  zip_ = nullptr;
  check(zipClose(zip, nullptr));
}

void ZipWriter::check(int result) {
  if (result == ZIP_OK) return;
  if (stream_.failure) std::rethrow_exception(stream_.failure);
  // minizip says ZIP_INTERNALERROR when an allocation fails, zlib Z_MEM_ERROR.
  if (result == ZIP_INTERNALERROR || result == Z_MEM_ERROR) throw std::bad_alloc();
  throw Error(err::kPathFileAccess, Message(MessageId::kXlsxNotWritten, {path_, result}));
}

}  // namespace gm::xlsx
