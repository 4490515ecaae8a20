/*
 * Turns field lengths into the start positions OpenText expects and packs the finished table into
 * nested variants.
 */
#include "export/field_info.h"

namespace gm {

FieldInfoTable buildFieldInfo(int16_t dataType, const std::vector<int16_t>& fieldLen, int16_t fieldCount) {
  FieldInfoTable table;
  if (dataType == 1) {
    for (int k = 0; k < kFieldInfoEntries; ++k) table[k] = {static_cast<int16_t>(k), kXlTextFormat};
    return table;
  }
  // A negative count becomes 0 and one beyond the list is cut to its size, before the 256 limit is
  // tested.
  int count = fieldCount < 0 ? 0 : fieldCount;
  if (count > static_cast<int>(fieldLen.size())) count = static_cast<int>(fieldLen.size());
  if (count > kFieldInfoEntries) throw FieldListRefused{FieldListRefused::Reason::TooManyFields, count};
  // Summed in 64 bits and checked first, so non-negative lengths cannot overflow the 16-bit
  // position below.
  int64_t total = 0;
  for (int k = 0; k < count; ++k) total += fieldLen[k];
  if (total > INT16_MAX) throw FieldListRefused{FieldListRefused::Reason::TotalTooLong, total};

  int16_t position = 0;
  for (int k = 0; k < count; ++k) {
    // Lengths 3, 5, 2 give starts 0, 3, 8; the remaining entries get 10.
    table[k] = {position, kXlTextFormat};
    position = static_cast<int16_t>(position + fieldLen[k]);
  }
  for (int k = count; k < kFieldInfoEntries; ++k) table[k] = {position, kXlTextFormat};
  return table;
}

Variant fieldInfoVariant(const FieldInfoTable& table) {
  VariantArray entries;
  entries.reserve(table.size());
  for (const auto& [first, format] : table) entries.push_back(VariantArray{Variant(first), Variant(format)});
  return entries;
}

}  // namespace gm
