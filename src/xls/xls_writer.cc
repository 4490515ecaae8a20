#include "xls/xls_writer.h"

#include <string>
#include <vector>

#include "base/error.h"
#include "common/progress.h"
#include "model/validate.h"
#include "xls/compound_file.h"
#include "xls/little_endian.h"
#include "xls/sst.h"
#include "xls/workbook_globals.h"
#include "xls/worksheet.h"

namespace gm::xls {

using model::kXlsSheet;
using model::Sheet;
using model::Workbook;

namespace {

[[noreturn]] void refuse(Message why) { throw Error(err::kApplicationDefined, std::move(why)); }

}  // namespace

void validateWorkbook(const Workbook& workbook, SstPlan* sst) {
  // TABID holds 2 bytes per sheet in one record, EXTERNSHEET 6 per filtered
  // sheet and MSODRAWINGGROUP 8 per drawing: limits well inside 8224 bytes.
  if (workbook.sheets.size() > kMaxSheets) refuse(Message(MessageId::kTooManySheets, {kMaxSheets}));
  size_t filtered = 0;
  for (const Sheet& sheet : workbook.sheets) filtered += sheet.autoFilter ? 1 : 0;
  if (filtered > kMaxFilteredSheets) refuse(Message(MessageId::kTooManyFilteredSheets, {kMaxFilteredSheets}));
  const model::TextUse use = model::validateSheets(workbook, kXlsSheet);
  // Cells in order of first use are what the string table's plan looks
  // for in a pass of its own: the checks have just found that out.
  if (sst && use.inFirstUseOrder) {
    *sst = SstPlan{};
    sst->inModelOrder = true;
    sst->modelOrderCount = use.firstUseCount;
    sst->totalRefs = static_cast<uint32_t>(use.textCells);
  }
}

ByteBuffer buildWorkbookStream(const Workbook& workbook) {
  validateWorkbook(workbook);
  ByteBuffer b;
  writeWorkbookStream(workbook, b);
  return b;
}

void writeWorkbookStream(const Workbook& workbook, ByteBuffer& b, const SstPlan* givenSst) {
  const SstPlan sst = givenSst ? *givenSst : planSst(workbook);
  const GlobalsPlan globals = planGlobals(workbook);
  // Shares of the progress: the globals, whose string table takes about as
  // long as the sheets' cells, then each sheet.
  constexpr double kGlobalsShare = 0.45;
  std::vector<size_t> bofFields;
  {
    ProgressStep progress(0.0, kGlobalsShare);
    bofFields = writeGlobals(b, workbook, globals, sst);
  }
  const double sheetShare = (1.0 - kGlobalsShare) / static_cast<double>(workbook.sheets.size());
  for (size_t i = 0; i < workbook.sheets.size(); ++i) {
    ProgressStep progress(kGlobalsShare + sheetShare * static_cast<double>(i),
                          kGlobalsShare + sheetShare * static_cast<double>(i + 1));
    patchU32(b, bofFields[i], static_cast<uint32_t>(b.size()));
    SheetContext context;
    context.active = static_cast<int32_t>(i) == workbook.activeSheet;
    if (globals.drawingOf[i] >= 0) context.drawingId = globals.drawings[globals.drawingOf[i]].drawingId;
    writeWorksheet(b, workbook.sheets[i], sst, context);
  }
  validateStreamSize(b.size());
}

void validateStreamSize(uint64_t streamBytes) {
  if (compoundLayout(streamBytes).fileSize() >= (uint64_t{1} << 31)) refuse(MessageId::kFileSizeLimit);
}

void writeWorkbook(const Workbook& workbook, ByteSink& sink) {
  ByteBuffer stream = buildWorkbookStream(workbook);
  writeCompoundFile(stream, sink);
}

}  // namespace gm::xls
