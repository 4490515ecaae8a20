/*
 * Puts the small parts into the zip first, then takes the sheets in order: each opens a raw
 * member, writeSheetXml feeds its XML to a ParallelDeflate whose output goes straight into that
 * member, and the totals it returns close it.
 */
#include "xlsx/xlsx_package.h"

#include <algorithm>

#include "platform/process.h"
#include "platform/termination.h"
#include "xlsx/parallel_deflate.h"
#include "xlsx/workbook_parts.h"

namespace gm::xlsx {
namespace {

// A sheet whose XML may reach this gets ZIP64 fields: 4 GiB, less room for
// the other parts in front of it.
constexpr uint64_t kZip64Threshold = (uint64_t{1} << 32) - (uint64_t{1} << 24);

}  // namespace

unsigned compressingWorkers() {
  const unsigned cores = usableCores();
  // 2 cores give 2 workers, 16 give 8.
  return cores <= 1 ? 0 : std::min(cores, 8u);
}

void writePackage(const model::Workbook& workbook, ZipWriter& zip, const PackageOptions& options) {
  const uint32_t when = dosDateTime(options.created);
  for (const Part& part : workbookParts(workbook, options.created)) zip.add(part.name, part.xml, when);
  for (size_t i = 0; i < workbook.sheets.size(); ++i) {
    TerminationWatch::stopIfRequested();
    // Settled before the first byte, since the ZIP64 fields are asked for when the member is
    // opened, while its real size is known only at endRaw.
    const bool zip64 =
        options.zip64 || sheetXmlMayReach(workbook, workbook.sheets[i], kZip64Threshold, options.workers);
    zip.beginRaw(sheetPartName(i), when, options.sheetEffort.level, zip64);
    ParallelDeflate deflate(options.sheetEffort, options.workers, options.blockBytes + kLargestCellXml,
                            [&](const char* data, size_t size) { zip.writeRaw(data, size); });
    const ParallelDeflate::Totals totals = writeSheetXml(workbook, i, deflate, options.blockBytes);
    zip.endRaw(totals.inBytes, totals.crc);
  }
}

}  // namespace gm::xlsx
