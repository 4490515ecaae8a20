// 16-bit signed arithmetic as the program's counters, positions and lengths
// use it: every result that leaves -32768..32767 raises error 6 (overflow)
// instead of wrapping.
#pragma once

#include <cstdint>

namespace gm {

// The value as a 16-bit integer, or error 6.
int16_t toInt16(int64_t value);

// Rounds to the nearest whole number, an exact half to the even neighbour
// (0.5 → 0, 1.5 → 2, 2.5 → 2), then narrows to 16 bits; error 6 when the
// result does not fit (NaN and infinities included).
int16_t roundToInt16(double value);

inline int16_t addInt16(int16_t a, int16_t b) { return toInt16(int64_t{a} + b); }
inline int16_t subInt16(int16_t a, int16_t b) { return toInt16(int64_t{a} - b); }

}  // namespace gm
