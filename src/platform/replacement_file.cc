#include "platform/replacement_file.h"

#include <atomic>
#include <cerrno>

#include "base/error.h"
#include "platform/files.h"
#include "platform/path_parts.h"
#include "platform/process.h"
#include "platform/run_files.h"
#include "platform/run_record.h"
#include "platform/termination.h"
#include "platform/write_all.h"

namespace gm {

ReplacementFile::ReplacementFile(FileOps& ops, std::string target, FileAccess access)
    : ops_(ops), target_(std::move(target)) {
  // Unique within this process by the counter and among processes by the
  // id; the exclusive create settles what is left (a leftover of an ended
  // process that had the same id).
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0;; ++attempt) {
    temporary_ = temporaryNameBeside(target_, currentProcessId(), counter.fetch_add(1));
    handle_ = ops_.createNew(temporary_, access);
    if (handle_ != kNoFile) {
      // Noted, so that a later run may remove it should this one be
      // stopped before it is renamed or removed.
      RunRecord::ofThisRun().noteMade(temporary_, MadeKind::kTemporary);
      return;
    }
    if (errno != EEXIST || attempt >= 64) throw fileError(errno, target_);
  }
}

ReplacementFile::~ReplacementFile() {
  if (committed_) return;
  // The error to report, if any, is already on its way; clean up quietly.
  if (handle_ != kNoFile) ops_.close(handle_);
  if (ops_.remove(temporary_) == 0) RunRecord::ofThisRun().forget(temporary_);
}

void ReplacementFile::commit() { finish(false); }

void ReplacementFile::commitUnlessStopped() { finish(true); }

void ReplacementFile::finish(bool stopOnRequest) {
  if (ops_.flush(handle_) != 0) throw fileError(errno, target_);
  int closed = ops_.close(handle_);
  handle_ = kNoFile;
  if (closed != 0) throw fileError(errno, target_);  // NFS reports a full disk here
  // The last look: the flush may have taken a while, and after the rename
  // a request no longer undoes anything.
  if (stopOnRequest) TerminationWatch::stopIfRequested();
  if (ops_.replace(temporary_, target_) != 0) throw fileError(errno, target_);
  committed_ = true;
  RunRecord::ofThisRun().forget(temporary_);
  // The file is in place: a failure to make the rename durable is not
  // reported, the replacement has happened.
  ops_.flushFolder(folderOf(target_));
}

void replaceFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops) {
  const bool replacing = replaceableFileExists(path);
  ReplacementFile file(ops, path, FileAccess::kUsual);
  writeAll(ops, file.handle(), bytes.data(), bytes.size(), kAtTheEnd, path);
  if (replacing && ops.copyOwnerAndMode(file.handle(), path) != 0) throw fileError(errno, path);
  file.commit();
}

}  // namespace gm
