// The string table's hash: 8 bytes at a time, each step one 64 × 64 → 128-bit
// multiply folded to 64 bits (the scheme of wyhash). Texts of up to 16 bytes,
// most cells, cost one multiply and two loads that may overlap. It is not
// resistant to chosen collisions; the table stays correct under them, only
// slower.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace gm::model {

namespace text_hash_detail {

inline uint64_t fold(uint64_t a, uint64_t b) {
  unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}
inline uint64_t load64(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline uint64_t load32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

constexpr uint64_t kSeed = 0xA0761D6478BD642Full;
constexpr uint64_t kMixA = 0xE7037ED1A0B428DBull;
constexpr uint64_t kMixB = 0x8EBC6AF09C88C6E3ull;

}  // namespace text_hash_detail

inline uint32_t hashText(std::string_view s) {
  using namespace text_hash_detail;
  const char* p = s.data();
  size_t n = s.size();
  uint64_t seed = kSeed ^ n;
  uint64_t a = 0, b = 0;
  if (n <= 16) {
    if (n >= 8) {
      a = load64(p);
      b = load64(p + n - 8);
    } else if (n >= 4) {
      a = load32(p);
      b = load32(p + n - 4);
    } else if (n > 0) {
      auto byte = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(p[i])); };
      a = byte(0) << 16 | byte(n >> 1) << 8 | byte(n - 1);
    }
  } else {
    // Whole 16-byte blocks, then the last 16 bytes (overlapping the last block).
    size_t left = n;
    for (; left > 16; left -= 16, p += 16) seed = fold(load64(p) ^ kMixA, load64(p + 8) ^ seed);
    a = load64(p + left - 16);
    b = load64(p + left - 8);
  }
  uint64_t h = fold(kMixA ^ n, fold(a ^ kMixA, b ^ seed));
  return static_cast<uint32_t>(h ^ (h >> 32));
}

}  // namespace gm::model
