// A worksheet's part (xl/worksheets/sheetN.xml) as the writer makes it:
// the same elements libxlsxwriter wrote in its constant-memory mode (so
// that every reader takes the file as it took those), written straight
// from the model into the blocks of a ParallelDeflate. Every cell is an
// inline text in style 1 (the text format "@"):
//
//   <row r="2"><c r="A2" s="1" t="inlineStr"><is><t>00123</t></is></c></row>
//
// (an empty text: <c r="A2" s="1"/>), rows and cells in order; before them
// the used range, the sheet's view (selected or not, the frozen first row,
// the selected cell) and the columns' widths, after them the autofilter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/workbook.h"
#include "xlsx/parallel_deflate.h"

namespace gm::xlsx {

// How many bytes of XML go into one block (measured: 256 KiB was faster
// than 128 KiB and 1 MiB, the block, its dictionary and zlib's state in a
// core's cache), and how many a block must hold besides (the largest cell:
// its markup and a text of 32767 characters of 3 bytes each, every byte
// escaped).
inline constexpr size_t kSheetBlockBytes = size_t{1} << 18;
inline constexpr size_t kLargestCellXml = 160 + 7 * 3 * static_cast<size_t>(model::kMaxCellChars);

// Writes sheet `index` of the workbook into `deflate`, whose blocks hold
// blockBytes + kLargestCellXml bytes: blocks of `blockBytes` (the last one
// shorter), with a check for a termination request between two (gm::Error
// 18). Returns what `deflate` gives when it is finished. Throws gm::Error
// 1004 for a text the escapes make longer than 32767 characters.
ParallelDeflate::Totals writeSheetXml(const model::Workbook& workbook, size_t index, ParallelDeflate& deflate,
                                      size_t blockBytes = kSheetBlockBytes);

// Whether the sheet's XML may reach `limit` bytes: an upper bound, worked
// out from the texts' lengths (on `threads` threads for a large sheet),
// and, only when that comes near, from their bytes.
bool sheetXmlMayReach(const model::Workbook& workbook, const model::Sheet& sheet, uint64_t limit, unsigned threads);

}  // namespace gm::xlsx
