#include "engine/embedded_excel.h"

#include "base/error.h"
#include "common/ascii_case.h"
#include "common/progress.h"
#include "engine/progress_shares.h"
#include "platform/file_system.h"
#include "platform/process.h"
#ifdef GM_WITH_XLSX
#include "xlsx/xlsx_writer.h"
#endif

namespace gm::engine {

BookFormat bookFormatForHints(const NamedArgs& hints) {
  for (const auto& [name, value] : hints) {
    if (!sameIgnoringAsciiCase(name, "FileFormat")) continue;
    if (value.kind() != VariantKind::Int16 && value.kind() != VariantKind::Int32) continue;
    if (std::optional<BookFormat> format = bookFormatOf(value.int32())) return *format;
  }
  return BookFormat::kXls;
}

void registerEmbeddedExcel(FactoryRegistry& registry, EngineServices services) {
  if (!services.importText) services.importText = importTextFile;
  if (!services.saveWorkbook)
    services.saveWorkbook = [&ui = services.ui](const model::Workbook& workbook, const std::string& path,
                                                BookFormat format, xls::FileAccess access) {
      // The writers report their rows, on this thread, as the rest of the
      // conversion after the import.
      ProgressStep progress(ui, importShareOf(format), 1.0);
#ifdef GM_WITH_XLSX
      if (format == BookFormat::kXlsx) return xlsx::saveXlsxAtomically(workbook, path, nativeFileSystem(), access);
#else
      (void)format;  // an application for .xlsx is never made, and SaveAs refuses FileFormat 51
#endif
      xls::saveWorkbookAtomically(workbook, path, nativeFileSystem(), access);
    };
  if (!services.currentFolder) services.currentFolder = currentFolder;
  if (!services.recoveryFolder) services.recoveryFolder = [] { return nativeFileSystem().userCacheFolder(); };
  registry.add("Excel.Application", [services](const NamedArgs& hints) {
    BookFormat format = bookFormatForHints(hints);
    // Refused before anything is imported: the import would fill a sheet
    // that could not be saved.
    if (!canWrite(format)) throw Error(err::kCannotCreateObject, Message(MessageId::kXlsxWriterMissing));
    return createEmbeddedExcel(services, format);
  });
}

}  // namespace gm::engine
