// Little-endian integers, the byte order of every field in the file, in
// the three ways the writer puts them down: stored at a place in memory (a
// sector being assembled, bytes just reserved with ByteBuffer::extend),
// appended to a buffer, or patched over bytes a buffer already holds.
// Every integer that lands in a stream or a sector goes through these.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "xls/byte_buffer.h"

namespace gm::xls {

// One store each on a little-endian machine: the compiler does not always
// merge byte-wise stores, and a sheet's cell records are millions of them.
inline void storeU16(uint8_t* p, uint16_t v) {
  if constexpr (std::endian::native != std::endian::little) v = __builtin_bswap16(v);
  std::memcpy(p, &v, sizeof v);
}
inline void storeU32(uint8_t* p, uint32_t v) {
  if constexpr (std::endian::native != std::endian::little) v = __builtin_bswap32(v);
  std::memcpy(p, &v, sizeof v);
}
inline void storeU64(uint8_t* p, uint64_t v) {
  if constexpr (std::endian::native != std::endian::little) v = __builtin_bswap64(v);
  std::memcpy(p, &v, sizeof v);
}

inline void putU8(ByteBuffer& b, uint8_t v) { *b.extend(1) = v; }
inline void putU16(ByteBuffer& b, uint16_t v) { storeU16(b.extend(2), v); }
inline void putU32(ByteBuffer& b, uint32_t v) { storeU32(b.extend(4), v); }
// IEEE 754 binary64.
inline void putDouble(ByteBuffer& b, double v) { storeU64(b.extend(8), std::bit_cast<uint64_t>(v)); }

// Overwrites bytes [pos, pos + 2) or [pos, pos + 4) written before: the
// values known only later (record sizes, stream offsets).
inline void patchU16(ByteBuffer& b, size_t pos, uint16_t v) {
  uint8_t bytes[2];
  storeU16(bytes, v);
  b.patch(pos, bytes, sizeof bytes);
}
inline void patchU32(ByteBuffer& b, size_t pos, uint32_t v) {
  uint8_t bytes[4];
  storeU32(bytes, v);
  b.patch(pos, bytes, sizeof bytes);
}

}  // namespace gm::xls
