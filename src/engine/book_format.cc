#include "engine/book_format.h"

namespace gm::engine {

std::optional<BookFormat> bookFormatOf(int32_t xlFileFormat) {
  if (xlFileFormat == kXlWorkbookNormal) return BookFormat::kXls;
  if (xlFileFormat == kXlOpenXMLWorkbook) return BookFormat::kXlsx;
  return std::nullopt;
}

model::SheetSize sheetSizeOf(BookFormat format) {
  return format == BookFormat::kXlsx ? model::kXlsxSheet : model::kXlsSheet;
}

const char* formatNameOf(BookFormat format) {
  return format == BookFormat::kXlsx ? "Excel ブック" : "Excel 97-2003 ブック";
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
