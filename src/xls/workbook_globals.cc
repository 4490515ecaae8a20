#include "xls/workbook_globals.h"

#include "model/default_font.h"
#include "xls/little_endian.h"
#include "xls/record_ids.h"
#include "xls/records.h"

namespace gm::xls {

using model::CellRange;
using model::Sheet;
using model::Workbook;

namespace {

constexpr uint16_t kDefaultFontHeightTwips = model::kDefaultFontPoints * 20;
constexpr uint8_t kShiftJisCharset = 128;

bool hasFilter(const Sheet& s) { return s.autoFilter.has_value(); }

// BOF through FNGROUPCOUNT: who wrote the file, its code page, the sheets' tab ids.
void writeFileHeader(ByteBuffer& b, uint16_t sheetCount) {
  writeBof(b, kBofGlobals);
  putU16Record(b, rec::kInterfaceHdr, 1200);  // code page of the user interface
  putU16Record(b, rec::kMms, 0);
  putU16(b, rec::kInterfaceEnd);
  putU16(b, 0);

  // WRITEACCESS: the user name, padded with spaces to 112 bytes.
  size_t r = beginRecord(b, rec::kWriteAccess);
  putXLUnicodeString(b, "gridmorph");
  while (b.size() - r - 4 < 112) putU8(b, ' ');
  endRecord(b, r);

  putU16Record(b, rec::kCodePage, 1200);  // strings are UTF-16
  putU16Record(b, rec::kDsf, 0);
  r = beginRecord(b, rec::kTabId);
  for (uint16_t i = 1; i <= sheetCount; ++i) putU16(b, i);
  endRecord(b, r);
  putU16Record(b, rec::kFnGroupCount, 14);
}

// No protection of the windows, the structure or the revisions, and no password.
void writeProtection(ByteBuffer& b) {
  for (uint16_t id : {rec::kWindowProtect, rec::kProtect, rec::kPassword, rec::kProt4Rev, rec::kProt4RevPass})
    putU16Record(b, id, 0);
}

// WINDOW1 := x y width height (twips) flags:u16 activeTab firstTab selectedTabs tabRatio
void writeWindow1(ByteBuffer& b, int32_t activeSheet) {
  size_t r = beginRecord(b, rec::kWindow1);
  for (uint16_t v : {uint16_t{0x0168}, uint16_t{0x001E}, uint16_t{0x4000}, uint16_t{0x2000}}) putU16(b, v);
  putU16(b, 0x0038);  // show the horizontal and vertical scroll bars and the sheet tabs
  putU16(b, static_cast<uint16_t>(activeSheet));
  putU16(b, 0);
  putU16(b, 1);       // one sheet selected: the active one
  putU16(b, 0x0258);  // tab bar takes 60% of the width
  endRecord(b, r);
}

// BACKUP through BOOKBOOL.
void writeBookSettings(ByteBuffer& b) {
  putU16Record(b, rec::kBackup, 0);
  putU16Record(b, rec::kHideObj, 0);
  putU16Record(b, rec::kDateMode, 0);   // dates count from 1900
  putU16Record(b, rec::kPrecision, 1);  // full precision
  putU16Record(b, rec::kRefreshAll, 0);
  putU16Record(b, rec::kBookBool, 0);
}

// FONT := height:u16 grbit:u16 colour:u16 weight:u16 escapement:u16
//         underline:u8 family:u8 charset:u8 0:u8 name:ShortXLUnicodeString
void writeFont(ByteBuffer& b) {
  size_t r = beginRecord(b, rec::kFont);
  putU16(b, kDefaultFontHeightTwips);
  putU16(b, 0);       // not italic, not struck out
  putU16(b, 0x7FFF);  // window text colour
  putU16(b, 400);     // normal weight
  putU16(b, 0);       // no super/subscript
  putU8(b, 0);        // no underline
  putU8(b, model::kDefaultFontFamily);
  putU8(b, kShiftJisCharset);
  putU8(b, 0);
  putShortXLUnicodeString(b, model::kDefaultFontName);
  endRecord(b, r);
}

// XF := font:u16 format:u16 typeProtParent:u16 align:u8 rotation:u8
//       indent:u8 usedAttributes:u8 borders:u32 bordersFill:u32 colours:u16
void writeXf(ByteBuffer& b, uint16_t format, uint16_t typeProtParent, uint8_t usedAttributes) {
  size_t r = beginRecord(b, rec::kXf);
  putU16(b, 0);  // font 0
  putU16(b, format);
  putU16(b, typeProtParent);
  putU8(b, 0x20);  // general alignment, bottom
  putU8(b, 0);
  putU8(b, 0);
  putU8(b, usedAttributes);
  putU32(b, 0);
  putU32(b, 0);
  putU16(b, 0x20C0);  // automatic pattern colours
  endRecord(b, r);
}

// The fonts, the cell formats and the one style.
void writeFormatting(ByteBuffer& b) {
  // Four fonts must exist (index 4 is never used); all are the default font.
  for (int i = 0; i < 4; ++i) writeFont(b);

  // XF 0: the Normal style; 1-14: the outline-level styles every workbook
  // carries; 15: the default cell format; 16: a text cell ("@").
  writeXf(b, 0, 0xFFF5, 0x00);
  for (int i = 1; i <= 14; ++i) writeXf(b, 0, 0xFFF5, 0xF4);
  writeXf(b, 0, 0x0001, 0x00);
  writeXf(b, 49, 0x0001, 0x04);  // overrides the style's number format

  // STYLE: built-in style 0 (Normal) on XF 0.
  size_t r = beginRecord(b, rec::kStyle);
  putU16(b, 0x8000);
  putU8(b, 0);
  putU8(b, 0xFF);
  endRecord(b, r);
  putU16Record(b, rec::kUsesElfs, 0);
}

// BOUNDSHEET8 := bofOffset:u32 visibility:u8 type:u8 name:ShortXLUnicodeString
// Returns the positions of the bofOffset fields, which the sheets fill.
std::vector<size_t> writeBoundSheets(ByteBuffer& b, const std::vector<Sheet>& sheets) {
  std::vector<size_t> offsetFields;
  for (const Sheet& s : sheets) {
    size_t r = beginRecord(b, rec::kBoundSheet);
    offsetFields.push_back(b.size());
    putU32(b, 0);  // patched when the sheet is written
    putU8(b, 0);   // visible
    putU8(b, 0);   // worksheet
    putShortXLUnicodeString(b, s.name);
    endRecord(b, r);
  }
  return offsetFields;
}

void writeCountry(ByteBuffer& b) {
  size_t r = beginRecord(b, rec::kCountry);
  putU16(b, 81);  // Japan
  putU16(b, 81);
  endRecord(b, r);
}

// The autofilters' ranges as hidden names: SUPBOOK for references into this
// workbook, then one EXTERNSHEET entry (supbook 0, sheet, sheet) per
// filtered sheet, and a NAME per filtered sheet that refers to its entry.
void writeFilterNames(ByteBuffer& b, const Workbook& workbook, const GlobalsPlan& plan) {
  size_t r = beginRecord(b, rec::kSupBook);
  putU16(b, static_cast<uint16_t>(workbook.sheets.size()));
  putU16(b, 0x0401);
  endRecord(b, r);
  r = beginRecord(b, rec::kExternSheet);
  putU16(b, static_cast<uint16_t>(plan.drawings.size()));
  for (size_t i = 0; i < workbook.sheets.size(); ++i) {
    if (plan.externSheetIndex[i] < 0) continue;
    putU16(b, 0);
    putU16(b, static_cast<uint16_t>(i));
    putU16(b, static_cast<uint16_t>(i));
  }
  endRecord(b, r);
  // NAME := flags:u16 key:u8 cch:u8 cce:u16 0:u16 itab:u16 0:u32
  //         name:XLUnicodeStringNoCch formula[cce]
  // The hidden built-in name 0x0D (_FilterDatabase), local to its sheet,
  // with the formula ptgArea3d(externSheet, rows, cols).
  for (size_t i = 0; i < workbook.sheets.size(); ++i) {
    if (plan.externSheetIndex[i] < 0) continue;
    const CellRange& f = *workbook.sheets[i].autoFilter;
    r = beginRecord(b, rec::kName);
    putU16(b, 0x0021);  // hidden | built-in
    putU8(b, 0);
    putU8(b, 1);
    putU16(b, 11);
    putU16(b, 0);
    putU16(b, static_cast<uint16_t>(i + 1));
    putU32(b, 0);
    putU8(b, 0);
    putU8(b, 0x0D);
    putU8(b, 0x3B);  // ptgArea3d, absolute references
    putU16(b, static_cast<uint16_t>(plan.externSheetIndex[i]));
    putU16(b, static_cast<uint16_t>(f.firstRow));
    putU16(b, static_cast<uint16_t>(f.lastRow));
    putU16(b, static_cast<uint16_t>(f.firstCol));
    putU16(b, static_cast<uint16_t>(f.lastCol));
    endRecord(b, r);
  }
}

}  // namespace

GlobalsPlan planGlobals(const Workbook& workbook) {
  GlobalsPlan plan;
  for (const Sheet& s : workbook.sheets) {
    if (hasFilter(s)) {
      plan.externSheetIndex.push_back(static_cast<int32_t>(plan.drawings.size()));
      plan.drawingOf.push_back(static_cast<int32_t>(plan.drawings.size()));
      uint32_t n = static_cast<uint32_t>(s.autoFilter->lastCol - s.autoFilter->firstCol + 1);
      plan.drawings.push_back(SheetDrawing{static_cast<uint32_t>(plan.drawings.size() + 1), n});
    } else {
      plan.externSheetIndex.push_back(-1);
      plan.drawingOf.push_back(-1);
    }
  }
  return plan;
}

std::vector<size_t> writeGlobals(ByteBuffer& b, const Workbook& workbook, const GlobalsPlan& plan, const SstPlan& sst) {
  writeFileHeader(b, static_cast<uint16_t>(workbook.sheets.size()));
  writeProtection(b);
  writeWindow1(b, workbook.activeSheet);
  writeBookSettings(b);
  writeFormatting(b);
  std::vector<size_t> offsetFields = writeBoundSheets(b, workbook.sheets);
  writeCountry(b);
  if (!plan.drawings.empty()) {
    writeFilterNames(b, workbook, plan);
    writeDrawingGroup(b, plan.drawings);
  }
  writeSst(b, workbook.strings, sst);
  writeEof(b);
  return offsetFields;
}

}  // namespace gm::xls
