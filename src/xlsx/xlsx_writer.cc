#include "xlsx/xlsx_writer.h"

#include <cerrno>
#include <vector>

#include "base/error.h"
#include "common/path_parts.h"
#include "model/validate.h"
#include "platform/files.h"
#include "platform/replacement_file.h"
#include "platform/write_all.h"
#include "xlsx/xlsx_package.h"
#include "xlsx/zip_writer.h"

namespace gm::xlsx {
namespace {

// Copies the finished zip at `from` to the end of `to`.
void copyInOrder(const std::string& from, ReplacementFile& to, const std::string& path) {
  InputFile in;
  if (int e = in.open(from); e != 0) throw fileError(e, path);
  std::vector<char> buffer(size_t{1} << 16);
  for (;;) {
    int64_t n = in.read(buffer.data(), buffer.size());
    if (n < 0) throw fileError(errno, path);
    if (n == 0) return;
    writeAll(to.ops(), to.handle(), buffer.data(), static_cast<size_t>(n), kAtTheEnd, path);
  }
}

}  // namespace

void validateXlsxWorkbook(const model::Workbook& workbook) { model::validateSheets(workbook, model::kXlsxSheet); }

void saveXlsxAtomically(const model::Workbook& workbook, const std::string& path, FileOps& ops, FileAccess access,
                        UnixSeconds created) {
  validateXlsxWorkbook(workbook);
  ReplacementFile file(ops, path, access);
  // A copy of the user's data in a shared folder: for the user alone.
  ReplacementFile zipFile(ops, joinPath(temporaryFolder(), fileNameOf(path)), FileAccess::kOwnerOnly);
  {
    ZipWriter zip(zipFile.ops(), zipFile.handle(), path);
    PackageOptions options;
    options.created = created;
    options.workers = compressingWorkers();
    writePackage(workbook, zip, options);
    zip.close();
  }
  copyInOrder(zipFile.temporaryPath(), file, path);
  file.commitUnlessStopped();
}

}  // namespace gm::xlsx
