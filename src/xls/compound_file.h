// The compound file (structured storage) around the workbook stream:
// version 3, 512-byte sectors, one stream named "Workbook".
//
//   file := header[512] stream-sectors[S] directory[1] FAT[F] DIFAT[X]
//
// The stream occupies sectors 0..S-1, so stream position p sits at file
// offset 512 + p. The header lists the first 109 FAT sectors; DIFAT sectors
// (127 entries and a link each) list the rest. A stream shorter than 4096
// bytes would belong in the mini stream: it is padded with zeros to 4096
// bytes instead, and the padded size is recorded.
#pragma once

#include <cstdint>

#include "xls/byte_buffer.h"
#include "xls/byte_sink.h"

namespace gm::xls {

struct CompoundLayout {
  uint64_t streamSize = 0;  // recorded in the directory, padding included
  uint32_t streamSectors = 0, fatSectors = 0, difatSectors = 0;
  uint64_t fileSize() const { return 512ull * (1 + streamSectors + 1 + fatSectors + difatSectors); }
};
CompoundLayout compoundLayout(uint64_t streamBytes);

// Writes the whole file for `stream` to `sink`, front to back.
void writeCompoundFile(const ByteBuffer& stream, ByteSink& sink);

// The same file in parts, for a writer that sends the stream out while it
// is built: the header (the first 512 bytes, which depend only on the
// stream's size) and what follows the stream (its padding, the directory,
// the FAT and the DIFAT).
inline constexpr size_t kCompoundHeaderBytes = 512;
void compoundHeader(const CompoundLayout& layout, uint8_t (&header)[kCompoundHeaderBytes]);
void writeCompoundTrailer(const CompoundLayout& layout, uint64_t streamBytes, ByteSink& sink);

}  // namespace gm::xls
