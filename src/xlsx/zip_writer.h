// A zip file made by minizip, written into a file the caller opened:
// members deflated by minizip, or raw members whose bytes are deflated
// already (ParallelDeflate) and given with their size and CRC at the end.
// minizip goes back to each member's local header to put
// its sizes in, so the file is written out of order: it belongs in a
// folder where that is no trouble (the temporary folder).
//
//   ZipWriter zip(file, "/data/list.xlsx");
//   zip.add("[Content_Types].xml", types, when);
//   zip.beginRaw("xl/worksheets/sheet1.xml", when, 3, false);
//   zip.writeRaw(data, size);  ...
//   zip.endRaw(uncompressedSize, crc);
//   zip.close();
#pragma once

#include <zip.h>  // minizip's, with zlib's zlib.h

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace gm::xlsx {

class ZipWriter {
 public:
  // Errors name `path`, the file the user asked for: the file's own
  // failures are reported under it from now on.
  ZipWriter(OutputFile& file, std::string path);
  // A zip not closed is abandoned (its file stays the caller's to remove).
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // `dosTime`: creation_time.h's dosDateTime. A member deflated by minizip
  // at zlib's default level.
  void add(const std::string& name, std::string_view bytes, uint32_t dosTime);
  // A member whose deflated bytes follow in writeRaw() calls, made at zlib
  // level `level` (which the member's flags tell); `zip64` gives it the
  // ZIP64 fields that let it pass 4 GB.
  void beginRaw(const std::string& name, uint32_t dosTime, int level, bool zip64);
  void writeRaw(const char* data, size_t size);
  void endRaw(uint64_t uncompressedBytes, uint32_t crc);
  // Writes the central directory and its end record.
  void close();

  // minizip's view of the file, reached from its callbacks.
  struct Stream {
    OutputFile* file;
    uint64_t position = 0, end = 0;
    std::exception_ptr failure;  // of the first write that failed
  };

 private:
  // Throws for a minizip result other than ZIP_OK: what a write of ours
  // threw, else a message with minizip's number.
  void check(int result);

  std::string path_;
  Stream stream_;
  zipFile zip_ = nullptr;
};

}  // namespace gm::xlsx
