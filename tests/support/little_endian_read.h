// Little-endian integers read back from bytes, for the tests and test tools
// that take the writer's files apart. The integer must lie within `bytes`.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gm::test {

inline uint16_t readU16(std::string_view bytes, size_t at) {
  assert(at + 2 <= bytes.size());
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}
inline uint32_t readU32(std::string_view bytes, size_t at) {
  return readU16(bytes, at) | static_cast<uint32_t>(readU16(bytes, at + 2)) << 16;
}
inline uint64_t readU64(std::string_view bytes, size_t at) {
  return readU32(bytes, at) | static_cast<uint64_t>(readU32(bytes, at + 4)) << 32;
}

}  // namespace gm::test
