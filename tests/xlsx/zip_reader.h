// Reads a zip file (an .xlsx workbook) for the writer's tests, checking
// what a careless writer gets wrong: the end record and the central
// directory (ZIP64's, when the end record points there), each member's
// local header against its entry (name, CRC, sizes), members that follow
// each other without gaps or overlaps up to the central directory, and each
// member's bytes against its CRC (stored, or deflated: zlib's raw inflate).
// No encryption, no data descriptors.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gm::test {

namespace zip_detail {
inline uint32_t u16(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}
inline uint32_t u32(const std::string& b, size_t at) { return u16(b, at) | u16(b, at + 2) << 16; }
inline uint64_t u64(const std::string& b, size_t at) { return u32(b, at) | uint64_t{u32(b, at + 4)} << 32; }

inline bool inflateRaw(const std::string& in, uint64_t size, std::string& out) {
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  out.resize(size);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(size);
  int rc = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  return rc == Z_STREAM_END && z.total_out == size && z.avail_in == 0;
}

// The fields of a ZIP64 extra field (header 0x0001) in `extra`, in their
// order, for those of `fields` that are 0xFFFFFFFF. False when one is missing.
inline bool readZip64(const std::string& extra, std::vector<uint64_t*> fields, bool& found) {
  for (size_t at = 0; at + 4 <= extra.size();) {
    const uint32_t id = u16(extra, at), size = u16(extra, at + 2);
    if (id == 0x0001) {
      found = true;
      size_t next = at + 4;
      for (uint64_t* f : fields) {
        if (*f != 0xFFFFFFFF) continue;
        if (next + 8 > at + 4 + size) return false;
        *f = u64(extra, next);
        next += 8;
      }
      return true;
    }
    at += 4 + size;
  }
  return std::none_of(fields.begin(), fields.end(), [](uint64_t* f) { return *f == 0xFFFFFFFF; });
}
}  // namespace zip_detail

struct ZipMember {
  std::string name;
  uint16_t method = 0, flags = 0, versionNeeded = 0;  // the local header's version
  uint32_t dosTime = 0;
  bool localZip64 = false;    // a ZIP64 extra field in the local header
  bool centralZip64 = false;  // ... in the central directory's entry
  std::string content;        // uncompressed
};

struct ZipFile {
  std::vector<ZipMember> entries;              // in the central directory's order
  std::map<std::string, std::string> members;  // name → uncompressed bytes
  bool zip64End = false;                       // a ZIP64 end record
  std::string error;                           // empty when the file was read
};

inline ZipFile readZip(const std::string& bytes) {
  using namespace zip_detail;
  ZipFile zip;
  auto fail = [](const std::string& why) {
    ZipFile failed;
    failed.error = why;
    return failed;
  };
  // End of central directory: PK\5\6, the last 22 bytes (no comment).
  if (bytes.size() < 22 || u32(bytes, bytes.size() - 22) != 0x06054B50) return fail("no end record at the end");
  const size_t end = bytes.size() - 22;
  uint64_t entries = u16(bytes, end + 10), directorySize = u32(bytes, end + 12), at = u32(bytes, end + 16);
  size_t directoryEnd = end;
  if (end >= 20 && u32(bytes, end - 20) == 0x07064B50) {  // the ZIP64 locator
    const uint64_t record = u64(bytes, end - 12);
    if (record + 56 > bytes.size() || u32(bytes, record) != 0x06064B50) return fail("bad ZIP64 end record");
    zip.zip64End = true;
    entries = u64(bytes, record + 32);
    directorySize = u64(bytes, record + 40);
    at = u64(bytes, record + 48);
    directoryEnd = record;
  }
  if (at + directorySize != directoryEnd) return fail("the central directory does not end where its end record starts");
  uint64_t nextLocal = 0;  // members follow each other from the start
  for (uint64_t i = 0; i < entries; ++i) {
    if (at + 46 > bytes.size() || u32(bytes, at) != 0x02014B50) return fail("bad central directory entry");
    ZipMember m;
    m.flags = static_cast<uint16_t>(u16(bytes, at + 8));
    m.method = static_cast<uint16_t>(u16(bytes, at + 10));
    m.dosTime = u16(bytes, at + 12) | u16(bytes, at + 14) << 16;
    const uint32_t crc = u32(bytes, at + 16);
    uint64_t packed = u32(bytes, at + 20), size = u32(bytes, at + 24), local = u32(bytes, at + 42);
    const size_t nameLength = u16(bytes, at + 28), extra = u16(bytes, at + 30), comment = u16(bytes, at + 32);
    m.name = bytes.substr(at + 46, nameLength);
    if (!readZip64(bytes.substr(at + 46 + nameLength, extra), {&size, &packed, &local}, m.centralZip64))
      return fail("ZIP64 fields missing for " + m.name);
    at += 46 + nameLength + extra + comment;

    if (local != nextLocal) return fail("a gap or an overlap before " + m.name);
    if (local + 30 > bytes.size() || u32(bytes, local) != 0x04034B50) return fail("bad local header of " + m.name);
    m.versionNeeded = static_cast<uint16_t>(u16(bytes, local + 4));
    const size_t localName = u16(bytes, local + 26), localExtra = u16(bytes, local + 28);
    if (bytes.substr(local + 30, localName) != m.name)
      return fail("the local header names another member than " + m.name);
    uint64_t localPacked = u32(bytes, local + 18), localSize = u32(bytes, local + 22);
    if (!readZip64(bytes.substr(local + 30 + localName, localExtra), {&localSize, &localPacked}, m.localZip64))
      return fail("local ZIP64 fields missing for " + m.name);
    if (u32(bytes, local + 14) != crc || localPacked != packed || localSize != size)
      return fail("the local header's CRC or sizes differ from the central directory's for " + m.name);
    const uint64_t data = local + 30 + localName + localExtra;
    if (data + packed > bytes.size()) return fail("truncated member " + m.name);
    nextLocal = data + packed;

    const std::string packedBytes = bytes.substr(data, packed);
    if (m.method == 0) {
      m.content = packedBytes;
    } else if (m.method != 8 || !inflateRaw(packedBytes, size, m.content)) {
      return fail("cannot unpack " + m.name);
    }
    if (crc32(0, reinterpret_cast<const Bytef*>(m.content.data()), static_cast<uInt>(m.content.size())) != crc)
      return fail("CRC of " + m.name);
    zip.members[m.name] = m.content;
    zip.entries.push_back(std::move(m));
  }
  if (nextLocal != directoryEnd - directorySize) return fail("bytes between the last member and the central directory");
  return zip;
}

}  // namespace gm::test
