#include "platform/replacement_file.h"

#include <atomic>
#include <cerrno>

#include "base/file_error.h"
#include "platform/path_parts.h"
#include "platform/process.h"
#include "platform/run_files.h"
#include "platform/run_record.h"
#include "platform/termination.h"
#include "platform/write_all.h"

namespace gm {

ReplacementFile::ReplacementFile(FileSystem& fs, std::string target, FileAccess access)
    : fs_(fs), target_(std::move(target)) {
  // Unique within this process by the counter and among processes by the
  // id; the exclusive create settles what is left (a leftover of an ended
  // process that had the same id).
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0;; ++attempt) {
    temporary_ = temporaryNameBeside(target_, currentProcessId(), counter.fetch_add(1));
    try {
      file_ = fs_.createNew(temporary_, access);
    } catch (const FileError& failure) {
      if (failure.cause() != EEXIST || attempt >= 64) throw FileError::of(failure.cause(), target_);
      continue;
    }
    file_.reportFailuresAs(target_);
    made_ = identityOf(temporary_);
    // Noted, so that a later run may remove it should this one be
    // stopped before it is renamed or removed.
    RunRecord::ofThisRun().noteMade(temporary_, MadeKind::kTemporary);
    return;
  }
}

ReplacementFile::~ReplacementFile() {
  if (committed_) return;
  // The error to report, if any, is already on its way; clean up quietly.
  file_.closeQuietly();
  // Renamed away and replaced by another's file, the name is no longer
  // ours to remove, nor to note.
  try {
    if (made_) fs_.removeFileIfStill(temporary_, *made_);
    RunRecord::ofThisRun().forget(temporary_);
  } catch (...) {
  }
}

void ReplacementFile::commit() { finish(false); }

void ReplacementFile::commitUnlessStopped() { finish(true); }

void ReplacementFile::finish(bool stopOnRequest) {
  file_.flush();
  file_.close();  // NFS reports a full disk here
  // The last look: the flush may have taken a while, and after the rename
  // a request no longer undoes anything.
  if (stopOnRequest) TerminationWatch::stopIfRequested();
  fs_.replaceFile(temporary_, target_);
  committed_ = true;
  RunRecord::ofThisRun().forget(temporary_);
  // The file is in place: a failure to make the rename durable is not
  // reported, the replacement has happened.
  fs_.flushFolder(folderOf(target_));
}

void replaceFileAtomically(FileSystem& fs, const std::string& path, std::string_view bytes) {
  const bool replacing = fs.replaceableFileExists(path);
  ReplacementFile file(fs, path, FileAccess::kUsual);
  writeAll(file.file(), bytes.data(), bytes.size(), kAtTheEnd);
  if (replacing) file.file().copyOwnerAndMode(path);
  file.commit();
}

}  // namespace gm
