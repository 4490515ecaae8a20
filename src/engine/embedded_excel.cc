#include "engine/embedded_excel.h"

#include "common/ascii_case.h"
#include "platform/files.h"
#include "platform/process.h"
#ifdef GM_WITH_XLSX
#include "xlsx/xlsx_writer.h"
#endif

namespace gm::engine {

BookFormat bookFormatForHints(const NamedArgs& hints) {
  for (const auto& [name, value] : hints) {
    if (!sameIgnoringAsciiCase(name, "FileFormat")) continue;
    if (value.kind() != VariantKind::Int16 && value.kind() != VariantKind::Int32) continue;
    std::optional<BookFormat> format = bookFormatOf(value.int32());
    // A format this build cannot write keeps the .xls sheet; SaveAs then
    // says why it cannot save.
    if (format && canWrite(*format)) return *format;
  }
  return BookFormat::kXls;
}

void registerEmbeddedExcel(FactoryRegistry& registry, EngineServices services) {
  if (!services.importText) services.importText = importTextFile;
  if (!services.saveWorkbook)
    services.saveWorkbook = [](const xls::Workbook& workbook, const std::string& path, BookFormat format,
                               xls::FileAccess access) {
#ifdef GM_WITH_XLSX
      if (format == BookFormat::kXlsx) return xlsx::saveXlsxAtomically(workbook, path, nativeFileOps(), access);
#else
      (void)format;  // SaveAs refuses .xlsx before it gets here
#endif
      xls::saveWorkbookAtomically(workbook, path, nativeFileOps(), access);
    };
  if (!services.currentFolder) services.currentFolder = currentFolder;
  if (!services.recoveryFolder) services.recoveryFolder = userCacheFolder;
  registry.add("Excel.Application",
               [services](const NamedArgs& hints) { return createEmbeddedExcel(services, bookFormatForHints(hints)); });
}

}  // namespace gm::engine
