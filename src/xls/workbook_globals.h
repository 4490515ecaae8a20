// The workbook globals substream: everything before the first sheet's BOF.
//
//   BOF INTERFACEHDR MMS INTERFACEEND WRITEACCESS CODEPAGE DSF TABID
//   FNGROUPCOUNT protection WINDOW1 book-settings FONT{4} XF{17} STYLE
//   USESELFS BOUNDSHEET8+ COUNTRY [SUPBOOK EXTERNSHEET NAME+ MSODRAWINGGROUP]
//   [SST EXTSST] EOF
//   protection    := WINDOWPROTECT PROTECT PASSWORD PROT4REV PROT4REVPASS
//   book-settings := BACKUP HIDEOBJ DATEMODE PRECISION REFRESHALL BOOKBOOL
#pragma once

#include <cstdint>
#include <vector>

#include "model/workbook.h"
#include "xls/byte_buffer.h"
#include "xls/drawing.h"
#include "xls/sst.h"

namespace gm::xls {

// Cell formats this writer defines (XF indexes). 0..14 are the style XFs
// every workbook carries, 15 the default cell format.
inline constexpr uint16_t kXfDefaultCell = 15;
inline constexpr uint16_t kXfText = 16;  // number format 49, "@"

// What the sheets need from the globals and the globals from the sheets.
struct GlobalsPlan {
  // externSheetIndex[i]: the EXTERNSHEET entry that names sheet i in its
  // _FilterDatabase NAME, or -1 when sheet i has no autofilter.
  std::vector<int32_t> externSheetIndex;
  // drawingOf[i]: index into drawings, or -1.
  std::vector<int32_t> drawingOf;
  std::vector<SheetDrawing> drawings;
};
GlobalsPlan planGlobals(const model::Workbook& workbook);

// Writes the globals; returns, per sheet, the stream position of the
// 4-byte field of its BOUNDSHEET8 that must receive the sheet's BOF offset.
std::vector<size_t> writeGlobals(ByteBuffer& b, const model::Workbook& workbook, const GlobalsPlan& plan,
                                 const SstPlan& sst);

}  // namespace gm::xls
