#include "xls/compound_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "xls/little_endian.h"

namespace gm::xls {

namespace {

constexpr uint32_t kSectorSize = 512;
constexpr uint32_t kFatEntriesPerSector = kSectorSize / 4;
constexpr uint32_t kHeaderFatEntries = 109;
constexpr uint32_t kDifatEntriesPerSector = kFatEntriesPerSector - 1;  // last entry links to the next
constexpr uint32_t kMiniStreamCutoff = 4096;

constexpr uint32_t kDifSect = 0xFFFFFFFC;
constexpr uint32_t kFatSect = 0xFFFFFFFD;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSect = 0xFFFFFFFF;
constexpr uint32_t kNoStream = 0xFFFFFFFF;

// A sector assembled in memory and handed to the sink.
struct Sector {
  uint8_t bytes[kSectorSize];
};

// Directory entry := name:UTF-16LE[32] nameBytes:u16 type:u8 colour:u8
//   left:u32 right:u32 child:u32 clsid[16] state:u32 created:u64
//   modified:u64 startSector:u32 size:u64
void putDirectoryEntry(uint8_t* e, const char* asciiName, uint8_t type, uint32_t child, uint32_t start, uint64_t size) {
  size_t n = std::strlen(asciiName);
  for (size_t i = 0; i < n; ++i) storeU16(e + 2 * i, static_cast<uint8_t>(asciiName[i]));
  storeU16(e + 0x40, static_cast<uint16_t>(2 * (n + 1)));  // bytes, terminating NUL included
  e[0x42] = type;
  e[0x43] = 1;  // black: a one-child tree is a valid red-black tree
  storeU32(e + 0x44, kNoStream);
  storeU32(e + 0x48, kNoStream);
  storeU32(e + 0x4C, child);
  storeU32(e + 0x74, start);
  storeU64(e + 0x78, size);
}

}  // namespace

CompoundLayout compoundLayout(uint64_t streamBytes) {
  CompoundLayout l;
  l.streamSize = std::max<uint64_t>(streamBytes, kMiniStreamCutoff);
  l.streamSectors = static_cast<uint32_t>((l.streamSize + kSectorSize - 1) / kSectorSize);
  // Smallest F, X with F*128 >= S + 1 + F + X; adding FAT sectors can need
  // DIFAT sectors, which need FAT entries: iterate to the fixed point.
  uint32_t f = 1, x = 0;
  for (;;) {
    uint64_t sectors = uint64_t{l.streamSectors} + 1 + f + x;
    auto f2 = static_cast<uint32_t>((sectors + kFatEntriesPerSector - 1) / kFatEntriesPerSector);
    uint32_t x2 =
        f2 > kHeaderFatEntries ? (f2 - kHeaderFatEntries + kDifatEntriesPerSector - 1) / kDifatEntriesPerSector : 0;
    if (f2 <= f && x2 <= x) break;
    f = std::max(f, f2);
    x = std::max(x, x2);
  }
  l.fatSectors = f;
  l.difatSectors = x;
  return l;
}

void compoundHeader(const CompoundLayout& l, uint8_t (&header)[kCompoundHeaderBytes]) {
  static_assert(kCompoundHeaderBytes == kSectorSize);
  const uint32_t dirSector = l.streamSectors;
  const uint32_t firstFat = dirSector + 1;
  const uint32_t firstDifat = firstFat + l.fatSectors;
  Sector s{};
  static constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(s.bytes, kSignature, 8);
  storeU16(s.bytes + 0x18, 0x003E);  // minor version
  storeU16(s.bytes + 0x1A, 0x0003);  // major version 3
  storeU16(s.bytes + 0x1C, 0xFFFE);  // little-endian
  storeU16(s.bytes + 0x1E, 9);       // sector size 2^9
  storeU16(s.bytes + 0x20, 6);       // mini sector size 2^6
  storeU32(s.bytes + 0x2C, l.fatSectors);
  storeU32(s.bytes + 0x30, dirSector);
  storeU32(s.bytes + 0x38, kMiniStreamCutoff);
  storeU32(s.bytes + 0x3C, kEndOfChain);  // no mini FAT
  storeU32(s.bytes + 0x44, l.difatSectors ? firstDifat : kEndOfChain);
  storeU32(s.bytes + 0x48, l.difatSectors);
  for (uint32_t i = 0; i < kHeaderFatEntries; ++i)
    storeU32(s.bytes + 0x4C + 4 * i, i < l.fatSectors ? firstFat + i : kFreeSect);
  std::memcpy(header, s.bytes, kSectorSize);
}

void writeCompoundFile(const ByteBuffer& stream, ByteSink& sink) {
  const CompoundLayout l = compoundLayout(stream.size());
  uint8_t header[kCompoundHeaderBytes];
  compoundHeader(l, header);
  sink.write(header, kCompoundHeaderBytes);
  stream.forEachChunk([&](const uint8_t* d, size_t n) { sink.write(d, n); });
  writeCompoundTrailer(l, stream.size(), sink);
}

void writeCompoundTrailer(const CompoundLayout& l, uint64_t streamBytes, ByteSink& sink) {
  const uint32_t dirSector = l.streamSectors;
  const uint32_t firstFat = dirSector + 1;
  const uint32_t firstDifat = firstFat + l.fatSectors;
  const uint32_t totalSectors = firstDifat + l.difatSectors;

  // The stream's padding with zeros to whole sectors (and to the cutoff).
  uint64_t padding = uint64_t{l.streamSectors} * kSectorSize - streamBytes;
  static const Sector kZeros{};
  while (padding > 0) {
    size_t n = std::min<uint64_t>(padding, kSectorSize);
    sink.write(kZeros.bytes, n);
    padding -= n;
  }

  // Directory: Root Entry (no mini stream), Workbook, two unused entries.
  Sector s{};
  putDirectoryEntry(s.bytes, "Root Entry", 5, 1, kEndOfChain, 0);
  putDirectoryEntry(s.bytes + 128, "Workbook", 2, kNoStream, 0, l.streamSize);
  for (int i = 2; i < 4; ++i) {
    uint8_t* e = s.bytes + 128 * i;
    storeU32(e + 0x44, kNoStream);
    storeU32(e + 0x48, kNoStream);
    storeU32(e + 0x4C, kNoStream);
  }
  sink.write(s.bytes, kSectorSize);

  // FAT: the stream's chain, the directory's one-sector chain, the FAT and
  // DIFAT sectors marked as such, free entries up to the end.
  auto fatEntry = [&](uint32_t sector) -> uint32_t {
    if (sector < dirSector) return sector + 1 == dirSector ? kEndOfChain : sector + 1;
    if (sector == dirSector) return kEndOfChain;
    if (sector < firstDifat) return kFatSect;
    if (sector < totalSectors) return kDifSect;
    return kFreeSect;
  };
  // Many sectors at once keep the sink calls few.
  std::vector<uint8_t> run;
  constexpr uint32_t kSectorsPerWrite = 64;
  for (uint32_t fs = 0; fs < l.fatSectors; fs += kSectorsPerWrite) {
    uint32_t count = std::min(kSectorsPerWrite, l.fatSectors - fs);
    run.assign(size_t{count} * kSectorSize, 0);
    for (uint32_t i = 0; i < count * kFatEntriesPerSector; ++i)
      storeU32(run.data() + 4 * i, fatEntry((fs * kFatEntriesPerSector) + i));
    sink.write(run.data(), run.size());
  }

  // DIFAT: FAT sector numbers from the 110th on, then the link.
  for (uint32_t d = 0; d < l.difatSectors; ++d) {
    s = Sector{};
    for (uint32_t i = 0; i < kDifatEntriesPerSector; ++i) {
      uint32_t fat = kHeaderFatEntries + d * kDifatEntriesPerSector + i;
      storeU32(s.bytes + 4 * i, fat < l.fatSectors ? firstFat + fat : kFreeSect);
    }
    storeU32(s.bytes + 4 * kDifatEntriesPerSector, d + 1 < l.difatSectors ? firstDifat + d + 1 : kEndOfChain);
    sink.write(s.bytes, kSectorSize);
  }
}

}  // namespace gm::xls
