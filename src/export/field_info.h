// The column-format table handed to OpenText: exactly 256 entries of
// (column number or start position, format 2 = text).
//   delimited:   entry k = (k, 2)
//   fixed width: entry k = (start of field k, 2) for the fields in the list,
//                then (total of all lengths, 2) up to entry 255.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "automation/variant.h"

namespace gm {

inline constexpr int kFieldInfoEntries = 256;
inline constexpr int16_t kXlTextFormat = 2;

using FieldInfoTable = std::array<std::pair<int16_t, int16_t>, kFieldInfoEntries>;

// Raises FieldListRefused when the fixed-width list cannot be described:
// more than 256 fields, or lengths adding up beyond 32767.
FieldInfoTable buildFieldInfo(int16_t dataType, const std::vector<int16_t>& fieldLen, int16_t fieldCount);

// The table as the automation call takes it: an array of 256 arrays of two
// 16-bit integers.
Variant fieldInfoVariant(const FieldInfoTable& table);

struct FieldListRefused {
  enum class Reason { TooManyFields, TotalTooLong } reason;
  int64_t value;  // the number of fields, or the total length
};

}  // namespace gm
