#include "xlsx/xlsx_writer.h"

#include <vector>

#include "base/error.h"
#include "base/file_error.h"
#include "model/validate.h"
#include "platform/path_parts.h"
#include "platform/replacement_file.h"
#include "platform/write_all.h"
#include "xlsx/xlsx_package.h"
#include "xlsx/zip_writer.h"

namespace gm::xlsx {
namespace {

// Copies the finished zip at `from` to the end of `to`. Its failures are
// the save's: they name `path`, the workbook the user asked for.
void copyInOrder(FileSystem& fs, const std::string& from, ReplacementFile& to, const std::string& path) {
  try {
    InputFile in = fs.openForReading(from);
    std::vector<char> buffer(size_t{1} << 16);
    while (size_t n = in.read(buffer.data(), buffer.size())) writeAll(to.file(), buffer.data(), n, kAtTheEnd);
  } catch (const FileError& failure) {
    throw FileError::of(failure.cause(), path);
  }
}

}  // namespace

void validateXlsxWorkbook(const model::Workbook& workbook) { model::validateSheets(workbook, model::kXlsxSheet); }

void saveXlsxAtomically(const model::Workbook& workbook, const std::string& path, FileSystem& fs, FileAccess access,
                        UnixSeconds created) {
  validateXlsxWorkbook(workbook);
  ReplacementFile file(fs, path, access);
  // A copy of the user's data in a shared folder: for the user alone.
  ReplacementFile zipFile(fs, joinPath(fs.temporaryFolder(), fileNameOf(path)), FileAccess::kOwnerOnly);
  {
    ZipWriter zip(zipFile.file(), path);
    PackageOptions options;
    options.created = created;
    options.workers = compressingWorkers();
    writePackage(workbook, zip, options);
    zip.close();
  }
  copyInOrder(fs, zipFile.temporaryPath(), file, path);
  file.commitUnlessStopped();
}

}  // namespace gm::xlsx
