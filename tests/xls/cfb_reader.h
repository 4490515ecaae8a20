// A strict little reader of compound files for tests: it follows the header,
// the DIFAT chain, the FAT and the directory, and says what is wrong instead
// of guessing. It reads exactly what our writer writes (no mini stream).
#pragma once

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "support/little_endian_read.h"

namespace gm::test {

// Takes a compound file apart in one pass, giving its "Workbook" stream or the first fault found.
// The FAT's sector numbers are gathered first, then the FAT itself, which drives the walks of the
// directory and of each stream. Later steps index by numbers that earlier checks have bounded, so
// the order matters. After a fault, fields filled so far stay set.
struct CompoundFile {
  std::string error;  // empty when the file is sound
  uint32_t fatSectors = 0, difatSectors = 0;
  std::vector<std::string> streamNames;
  std::string workbook;  // the "Workbook" stream, its recorded size
};

inline CompoundFile readCompoundFile(const std::string& file) {
  CompoundFile cf;
  auto fail = [&](const std::string& why) {
    cf.error = why;
    return cf;
  };
  if (file.size() < 1024 || file.size() % 512 != 0) return fail("file is not whole 512-byte sectors");
  if (file.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") != 0) return fail("bad signature");
  if (readU16(file, 0x1A) != 3 || readU16(file, 0x1C) != 0xFFFE || readU16(file, 0x1E) != 9 || readU16(file, 0x20) != 6)
    return fail("bad version/shifts");
  const uint32_t sectors = static_cast<uint32_t>(file.size() / 512 - 1);
  // Sector 0 follows the 512-byte header, so sector 2 starts at byte 1536. Check a number against
  // `sectors` before passing it here.
  auto sectorAt = [&](uint32_t s) { return size_t{s + 1} * 512; };
  cf.fatSectors = readU32(file, 0x2C);
  cf.difatSectors = readU32(file, 0x48);

  std::vector<uint32_t> fatList;
  for (uint32_t i = 0; i < 109 && fatList.size() < cf.fatSectors; ++i) fatList.push_back(readU32(file, 0x4C + 4 * i));
  std::vector<uint32_t> difatList;
  uint32_t next = readU32(file, 0x44);
  while (fatList.size() < cf.fatSectors) {
    if (next >= sectors) return fail("DIFAT chain leaves the file");
    difatList.push_back(next);
    // A DIFAT sector holds 127 FAT sector numbers and, at byte 508, the next link: with 110 FAT
    // sectors, 109 come from the header and one from here. Each pass adds an entry, so even a
    // looping chain ends.
    for (uint32_t i = 0; i < 127 && fatList.size() < cf.fatSectors; ++i)
      fatList.push_back(readU32(file, sectorAt(next) + 4 * i));
    next = readU32(file, sectorAt(next) + 508);
  }
  if (difatList.size() != cf.difatSectors) return fail("DIFAT sector count differs from the header");
  if (cf.difatSectors && next != 0xFFFFFFFE) return fail("DIFAT chain does not end");

  std::vector<uint32_t> fat;
  for (uint32_t s : fatList) {
    if (s >= sectors) return fail("FAT sector outside the file");
    for (uint32_t i = 0; i < 128; ++i) fat.push_back(readU32(file, sectorAt(s) + 4 * i));
  }
  // From here on, any sector number below `sectors` is a valid index into `fat`.
  if (fat.size() < sectors) return fail("FAT does not cover the file");
  for (uint32_t s : fatList)
    if (fat[s] != 0xFFFFFFFD) return fail("FAT sector not marked FATSECT");
  for (uint32_t s : difatList)
    if (fat[s] != 0xFFFFFFFC) return fail("DIFAT sector not marked DIFSECT");

  // Shared by all chains, so a loop or a sector claimed twice fails. A chain straying into a FAT
  // or DIFAT sector fails too, as its marker is no sector number.
  std::set<uint32_t> used;
  auto chain = [&](uint32_t start, std::vector<uint32_t>& out) -> bool {
    for (uint32_t s = start; s != 0xFFFFFFFE; s = fat[s]) {
      if (s >= sectors || !used.insert(s).second) return false;
      out.push_back(s);
    }
    return true;
  };
  std::vector<uint32_t> dir;
  if (!chain(readU32(file, 0x30), dir)) return fail("directory chain broken or shared");
  for (uint32_t d : dir) {
    for (int e = 0; e < 4; ++e) {
      size_t p = sectorAt(d) + 128 * e;
      uint8_t type = uint8_t(file[p + 0x42]);
      if (type == 0) continue;
      uint32_t nameBytes = readU16(file, p + 0x40);
      std::string name;
      // The length counts the closing null: 18 bytes give the 8 letters of "Workbook". Only low
      // bytes are kept, which suits ASCII names.
      for (uint32_t i = 0; i + 2 < nameBytes; i += 2) name += char(file[p + i]);
      cf.streamNames.push_back(name);
      if (type == 2) {
        uint64_t size = readU64(file, p + 0x78);
        if (size < 4096) return fail("stream below the mini stream cutoff in normal sectors");
        std::vector<uint32_t> secs;
        if (!chain(readU32(file, p + 0x74), secs)) return fail("stream chain broken or shared");
        // Rounded up: 4097 bytes need 9 sectors, and the resize below cuts the last one's padding.
        if (secs.size() != (size + 511) / 512) return fail("stream chain length differs from its size");
        std::string data;
        for (uint32_t s : secs) data.append(file, sectorAt(s), 512);
        data.resize(size);
        if (name == "Workbook") cf.workbook = data;
      }
    }
  }
  return cf;
}

}  // namespace gm::test
