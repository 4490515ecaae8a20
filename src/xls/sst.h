// The shared string table: every text cell refers to one entry of it.
//
//   SST    := total:u32 unique:u32 string*            (+ CONTINUE records)
//   string := cch:u16 flags:u8 chars                  flags bit 0: 16-bit chars
//   EXTSST := dsst:u16 (streamPos:u32 recordOffset:u16 0:u16)*
//
// Splitting rules for CONTINUE (the readers rely on them): a string's header
// and its first character never straddle two records (the string moves to
// the next record instead); when a string's characters go on in the next
// record, that record begins with a flags byte of its own and the rest
// follows in the width it says; a 2-byte character and a surrogate pair are
// never cut.
#pragma once

#include <cstdint>
#include <vector>

#include "model/workbook.h"
#include "xls/byte_buffer.h"

namespace gm::xls {

// Which model strings the cells use, numbered in order of first use (sheet
// by sheet, row by row). Model strings no cell uses are left out.
//
// An import interns texts in the order the cells come, so the numbering is
// usually the model's own: then `inModelOrder` is set, the cells use model
// strings 0..modelOrderCount-1 and the two maps stay empty (they would cost
// 8 bytes per string and a random memory access per cell).
struct SstPlan {
  static constexpr uint32_t kUnused = 0xFFFFFFFF;
  std::vector<uint32_t> sstIndexOf;    // model string index -> SST index or kUnused
  std::vector<uint32_t> modelIndexOf;  // SST index -> model string index
  uint32_t totalRefs = 0;              // number of text cells
  bool inModelOrder = false;
  uint32_t modelOrderCount = 0;

  uint32_t uniqueCount() const { return inModelOrder ? modelOrderCount : static_cast<uint32_t>(modelIndexOf.size()); }
  uint32_t sstIndex(uint32_t model) const { return inModelOrder ? model : sstIndexOf[model]; }
  uint32_t modelIndex(uint32_t sst) const { return inModelOrder ? sst : modelIndexOf[sst]; }
};

SstPlan planSst(const model::Workbook& workbook);

// Writes SST (with its CONTINUE records) and EXTSST. Writes nothing when no
// cell uses a string.
void writeSst(ByteBuffer& b, const model::StringTable& strings, const SstPlan& plan);

}  // namespace gm::xls
