/*
 * Maps Excel's file format numbers to BookFormat, and a BookFormat to its sheet size, display
 * name, extension and writer support.
 */
#include "engine/book_format.h"

namespace gm::engine {

std::optional<BookFormat> bookFormatOf(int32_t xlFileFormat) {
  if (xlFileFormat == kXlWorkbookNormal) return BookFormat::kXls;
  if (xlFileFormat == kXlOpenXMLWorkbook) return BookFormat::kXlsx;
  return std::nullopt;
}

model::SheetSize sheetSizeOf(BookFormat format) {
  // Everything but kXlsx is treated as .xls here and in the two functions below, so a new format
  // needs its own case in each.
  return format == BookFormat::kXlsx ? model::kXlsxSheet : model::kXlsSheet;
}

MessageId formatNameOf(BookFormat format) {
  return format == BookFormat::kXlsx ? MessageId::kXlsxWorkbook : MessageId::kXlsWorkbook;
}

const char* extensionOf(BookFormat format) { return format == BookFormat::kXlsx ? ".xlsx" : ".xls"; }

bool canWrite(BookFormat format) {
#ifdef GM_WITH_XLSX
  (void)format;
  return true;
#else
  return format == BookFormat::kXls;
#endif
}

}  // namespace gm::engine
