#include "common/int16.h"

#include <cmath>

#include "base/error.h"

namespace gm {

int16_t toInt16(int64_t value) {
  if (value < INT16_MIN || value > INT16_MAX) throw Error(err::kOverflow);
  return static_cast<int16_t>(value);
}

int16_t roundToInt16(double value) {
  if (!std::isfinite(value)) throw Error(err::kOverflow);
  // nearbyint follows the current rounding mode, which is round-half-even
  // unless someone changed it; do it explicitly instead.
  double floor = std::floor(value);
  double diff = value - floor;
  double rounded = floor;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
  if (rounded < INT16_MIN || rounded > INT16_MAX) throw Error(err::kOverflow);
  return static_cast<int16_t>(rounded);
}

}  // namespace gm
