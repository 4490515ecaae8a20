// Reads the members of a zip file (an .xlsx workbook) for the writer's
// tests: the central directory's entries, each stored or deflated (zlib's
// raw inflate). Enough for the files libxlsxwriter writes; no ZIP64, no
// encryption.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace gm::test {

namespace zip_detail {
inline uint32_t u16(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}
inline uint32_t u32(const std::string& b, size_t at) { return u16(b, at) | u16(b, at + 2) << 16; }

inline bool inflateRaw(const std::string& in, size_t size, std::string& out) {
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  out.resize(size);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(size);
  int rc = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  return rc == Z_STREAM_END && z.total_out == size;
}
}  // namespace zip_detail

struct ZipFile {
  std::map<std::string, std::string> members;  // name → uncompressed bytes
  std::string error;                           // empty when the file was read
};

inline ZipFile readZip(const std::string& bytes) {
  using zip_detail::u16;
  using zip_detail::u32;
  ZipFile zip;
  // End of central directory: signature PK\5\6, the last 22 bytes without a comment.
  size_t end = bytes.size() >= 22 ? bytes.rfind(std::string("PK\x05\x06", 4)) : std::string::npos;
  if (end == std::string::npos || end + 22 > bytes.size()) return {{}, "no end of central directory"};
  size_t entries = u16(bytes, end + 10);
  size_t at = u32(bytes, end + 16);
  for (size_t i = 0; i < entries; ++i) {
    if (at + 46 > bytes.size() || u32(bytes, at) != 0x02014B50) return {{}, "bad central directory entry"};
    uint32_t method = u16(bytes, at + 10), crc = u32(bytes, at + 16), packed = u32(bytes, at + 20),
             size = u32(bytes, at + 24);
    size_t nameLength = u16(bytes, at + 28), extra = u16(bytes, at + 30), comment = u16(bytes, at + 32);
    size_t local = u32(bytes, at + 42);
    std::string name = bytes.substr(at + 46, nameLength);
    at += 46 + nameLength + extra + comment;
    if (local + 30 > bytes.size() || u32(bytes, local) != 0x04034B50) return {{}, "bad local header of " + name};
    size_t data = local + 30 + u16(bytes, local + 26) + u16(bytes, local + 28);
    if (data + packed > bytes.size()) return {{}, "truncated member " + name};
    std::string packedBytes = bytes.substr(data, packed), content;
    if (method == 0) {
      content = packedBytes;
    } else if (method != 8 || !zip_detail::inflateRaw(packedBytes, size, content)) {
      return {{}, "cannot unpack " + name};
    }
    if (crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())) != crc)
      return {{}, "CRC of " + name};
    zip.members[name] = std::move(content);
  }
  return zip;
}

}  // namespace gm::test
