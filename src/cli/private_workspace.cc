#include "cli/private_workspace.h"

#include <vector>

#include "platform/path_parts.h"
#include "platform/termination.h"
#include "platform/write_all.h"

namespace gm::cli {
namespace {

constexpr size_t kPiece = size_t{1} << 20;

}  // namespace

std::string PrivateWorkspace::file(const std::string& name) {
  if (folder_.empty()) folder_ = fs_.createPrivateFolder();
  files_.push_back(joinPath(folder_, name));
  return files_.back();
}

void PrivateWorkspace::removeAll() noexcept {
  for (const std::string& path : files_) {
    // Each file has its own try, so one that cannot be removed does not keep the others from
    // going.
    try {
      if (fs_.entryExists(path)) fs_.removeFile(path);
    } catch (...) {
    }
  }
  files_.clear();
  if (folder_.empty()) return;
  fs_.removeEmptyFolder(folder_);
  // Where a file still open for reading (writeOut's) keeps its name until
  // it is closed, as on Windows without POSIX deletion, the folder stays
  // for the next call: the workspace's end.
  if (!fs_.entryExists(folder_)) folder_.clear();
}

void copyInto(const std::function<size_t(char*, size_t)>& read, FileSystem& fs, const std::string& path) {
  OutputFile file = fs.createNew(path, FileAccess::kOwnerOnly);
  std::vector<char> buffer(kPiece);
  while (size_t n = read(buffer.data(), buffer.size())) writeAll(file, buffer.data(), n, kAtTheEnd);
  file.close();
}

bool writeOut(FileSystem& fs, const std::string& path, std::ostream& out, const std::function<void()>& beforeWriting) {
  InputFile file = fs.openForReading(path);
  beforeWriting();
  std::vector<char> buffer(kPiece);
  while (size_t n = file.read(buffer.data(), buffer.size())) {
    // Looked at before each piece, and no more once the last has gone: a
    // request that comes while it is written finds the workbook out whole.
    TerminationWatch::stopIfRequested();
    if (!out.write(buffer.data(), static_cast<std::streamsize>(n))) return false;
  }
  return static_cast<bool>(out.flush());
}

}  // namespace gm::cli
