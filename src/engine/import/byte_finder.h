// Finds the first of up to four byte values, sixteen bytes at a time where
// the processor allows: the tokenizers' inner loop over the ordinary bytes
// of a field.
#pragma once

#include <cstdint>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gm::engine {

class ByteFinder {
 public:
  // At least one value; missing ones repeat the first.
  explicit ByteFinder(std::initializer_list<unsigned char> values) {
    int i = 0;
    for (unsigned char v : values) values_[i++] = v;
    for (; i < 4; ++i) values_[i] = values_[0];
#if defined(__SSE2__)
    for (int k = 0; k < 4; ++k) vectors_[k] = _mm_set1_epi8(static_cast<char>(values_[k]));
#endif
  }

  // The first byte in [p, end) that is one of the values, or `end`.
  const unsigned char* find(const unsigned char* p, const unsigned char* end) const {
#if defined(__SSE2__)
    while (end - p >= 16) {
      __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, vectors_[0]), _mm_cmpeq_epi8(block, vectors_[1])),
                                  _mm_or_si128(_mm_cmpeq_epi8(block, vectors_[2]), _mm_cmpeq_epi8(block, vectors_[3])));
      if (int mask = _mm_movemask_epi8(hits)) return p + __builtin_ctz(static_cast<unsigned>(mask));
      p += 16;
    }
#endif
    for (; p < end; ++p)
      if (*p == values_[0] || *p == values_[1] || *p == values_[2] || *p == values_[3]) return p;
    return end;
  }

 private:
  unsigned char values_[4];
#if defined(__SSE2__)
  __m128i vectors_[4];
#endif
};

}  // namespace gm::engine
