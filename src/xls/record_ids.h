// Record identifiers of the BIFF8 records this writer emits ([MS-XLS] 2.3).
#pragma once

#include <cstdint>

namespace gm::xls::rec {

// Supplies the 16-bit id that opens a record's header; it is stored little-endian, so 0x0809 goes
// out as 09 08. The format fixes these values and readers choose how to parse a body by them. The
// ids down to kContinue serve mainly the workbook globals, the later ones a worksheet; BOF and EOF
// bracket both kinds of substream.
inline constexpr uint16_t kBof = 0x0809;
inline constexpr uint16_t kEof = 0x000A;
inline constexpr uint16_t kInterfaceHdr = 0x00E1;
inline constexpr uint16_t kMms = 0x00C1;
inline constexpr uint16_t kInterfaceEnd = 0x00E2;
inline constexpr uint16_t kWriteAccess = 0x005C;
inline constexpr uint16_t kCodePage = 0x0042;
inline constexpr uint16_t kDsf = 0x0161;
inline constexpr uint16_t kTabId = 0x013D;
inline constexpr uint16_t kFnGroupCount = 0x009C;
inline constexpr uint16_t kWindowProtect = 0x0019;
inline constexpr uint16_t kProtect = 0x0012;
inline constexpr uint16_t kPassword = 0x0013;
inline constexpr uint16_t kProt4Rev = 0x01AF;
inline constexpr uint16_t kProt4RevPass = 0x01BC;
inline constexpr uint16_t kWindow1 = 0x003D;
inline constexpr uint16_t kBackup = 0x0040;
inline constexpr uint16_t kHideObj = 0x008D;
inline constexpr uint16_t kDateMode = 0x0022;
inline constexpr uint16_t kPrecision = 0x000E;
inline constexpr uint16_t kRefreshAll = 0x01B7;
inline constexpr uint16_t kBookBool = 0x00DA;
inline constexpr uint16_t kFont = 0x0031;
inline constexpr uint16_t kFormat = 0x041E;
inline constexpr uint16_t kXf = 0x00E0;
inline constexpr uint16_t kStyle = 0x0293;
inline constexpr uint16_t kUsesElfs = 0x0160;
// Carries the stream position of its sheet's BOF, which is settled only once the globals before it
// have their final size.
inline constexpr uint16_t kBoundSheet = 0x0085;
inline constexpr uint16_t kCountry = 0x008C;
inline constexpr uint16_t kSupBook = 0x01AE;
inline constexpr uint16_t kExternSheet = 0x0017;
inline constexpr uint16_t kName = 0x0018;
inline constexpr uint16_t kMsoDrawingGroup = 0x00EB;
inline constexpr uint16_t kSst = 0x00FC;
// Indexes every dsst-th string of the SST: 2000 unique strings give dsst 16 and 125 entries.
inline constexpr uint16_t kExtSst = 0x00FF;
// Has no meaning alone and must directly follow the record it extends: putRecord cuts a 10000-byte
// body into 8224 bytes under its own id and 1776 under this one.
inline constexpr uint16_t kContinue = 0x003C;

inline constexpr uint16_t kIndex = 0x020B;
inline constexpr uint16_t kCalcMode = 0x000D;
inline constexpr uint16_t kCalcCount = 0x000C;
inline constexpr uint16_t kRefMode = 0x000F;
inline constexpr uint16_t kIteration = 0x0011;
inline constexpr uint16_t kDelta = 0x0010;
inline constexpr uint16_t kSaveRecalc = 0x005F;
inline constexpr uint16_t kPrintHeaders = 0x002A;
inline constexpr uint16_t kPrintGridLines = 0x002B;
inline constexpr uint16_t kGridSet = 0x0082;
inline constexpr uint16_t kGuts = 0x0080;
inline constexpr uint16_t kDefaultRowHeight = 0x0225;
inline constexpr uint16_t kWsBool = 0x0081;
inline constexpr uint16_t kDefColWidth = 0x0055;
inline constexpr uint16_t kColInfo = 0x007D;
inline constexpr uint16_t kAutoFilterInfo = 0x009D;
inline constexpr uint16_t kDimensions = 0x0200;
inline constexpr uint16_t kRow = 0x0208;
// The cell holds an SST index, so it needs SstPlan::sstIndex, not the model's string number.
inline constexpr uint16_t kLabelSst = 0x00FD;
inline constexpr uint16_t kDbCell = 0x00D7;
inline constexpr uint16_t kMsoDrawing = 0x00EC;
inline constexpr uint16_t kObj = 0x005D;
inline constexpr uint16_t kWindow2 = 0x023E;
inline constexpr uint16_t kPane = 0x0041;
inline constexpr uint16_t kSelection = 0x001D;

}  // namespace gm::xls::rec
