// A new file that replaces the one at its target in one step: the bytes go
// to a temporary file in the target's folder, which is flushed to disk and
// renamed over the target. Until then the target is untouched; a
// replacement dropped before commit() removes its temporary.
//
//   ReplacementFile file(nativeFileSystem(), "/data/list.xls", FileAccess::kUsual);
//   writeAll(file.file(), bytes, size, kAtTheEnd);
//   file.commit();
//
// The temporary is named ".gridmorph-PPPPPPPP-NNNN.tmp" (platform/run_files.h):
// hidden on POSIX, the same length whatever the target's name is (so a target name
// that fits the folder leaves room for it), and telling which process made
// it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_identity.h"
#include "platform/file_system.h"

namespace gm {

class ReplacementFile {
 public:
  // Creates the temporary. Throws a file error naming `target`: 76 folder
  // missing, 70 no permission ...
  ReplacementFile(FileSystem& fs, std::string target, FileAccess access);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // The temporary, open for writing; its failures name the target.
  OutputFile& file() { return file_; }
  const std::string& target() const { return target_; }
  const std::string& temporaryPath() const { return temporary_; }

  // Flushes, closes and renames the temporary over the target, then makes
  // the rename durable. Throws a file error naming the target; the temporary
  // is removed then. A termination request does not stop it: the settings
  // a window writes as a request closes it must still be written.
  void commit();
  // commit() for long work that a termination request stops
  // (platform/termination.h): a request that has come by the time the
  // temporary is flushed and closed throws gm::Error 18, the target left as
  // it was. The rename is the point of no return: once it has started, the
  // target is replaced whatever comes, and the caller's work is done.
  void commitUnlessStopped();

 private:
  void finish(bool stopOnRequest);

  FileSystem& fs_;
  std::string target_;
  std::string temporary_;
  // The temporary as made: only that file is ever removed by its name.
  std::optional<FileIdentity> made_;
  OutputFile file_;
  bool committed_ = false;
};

// Replaces the file's content with `bytes` through a ReplacementFile. An
// existing file keeps its permission bits (and its owner, where the user
// may set it); a new one gets the usual permissions. An existing file
// without any write permission is read-only and is not replaced (error
// 70), as permission bits do not stop a rename. A folder that does not
// exist fails with error 76.
void replaceFileAtomically(FileSystem& fs, const std::string& path, std::string_view bytes);

}  // namespace gm
