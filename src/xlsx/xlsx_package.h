// The .xlsx file's content, written into a zip: the workbook's small parts
// (workbook_parts.h), deflated by minizip, then each sheet's XML
// (sheet_xml.h), deflated in blocks on worker threads (parallel_deflate.h)
// and stored as a raw member with the size and CRC the blocks give.
//
//   ZipWriter zip(ops, handle, path);
//   writePackage(workbook, zip, PackageOptions{creationTimeNow()});
//   zip.close();
#pragma once

#include <cstddef>

#include "model/workbook.h"
#include "xlsx/creation_time.h"
#include "xlsx/parallel_deflate.h"
#include "xlsx/sheet_xml.h"
#include "xlsx/zip_writer.h"

namespace gm::xlsx {

// How the sheets are deflated, chosen by measurement (bench/README.md,
// ".xlsx"): level 1's fast search, with longer matches inserted and looked
// for, makes level 3's size (a fifth over level 6's) at level 2's speed.
inline constexpr DeflateEffort kSheetEffort{1, 4, 16, 64, 8};

// The threads that compress a save's sheets: one per core the process may
// run on, up to 8; none on a single core (the saving thread does it).
unsigned compressingWorkers();

struct PackageOptions {
  UnixSeconds created = 0;
  unsigned workers = 0;
  size_t blockBytes = kSheetBlockBytes;
  DeflateEffort sheetEffort = kSheetEffort;
  // ZIP64 fields for every sheet; a sheet whose XML may pass 4 GB has them
  // anyway (and only such a sheet, since some readers do not know them).
  bool zip64 = false;
};

// Writes the members into `zip` (which the caller closes). A model that
// validateXlsxWorkbook accepts; throws as writeSheetXml and ZipWriter do.
void writePackage(const model::Workbook& workbook, ZipWriter& zip, const PackageOptions& options);

}  // namespace gm::xlsx
