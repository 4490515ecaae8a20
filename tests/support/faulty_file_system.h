// The tests' one file system: the operating system's own, with faults
// injected by rules, since the tests run as root and permission bits
// cannot make an operation fail. A rule names a call (FileOp) and does one
// thing to it: fails it with an errno value, as the system would report it
// (a FileError, base/file_error.h), or runs a hook just before or just after
// it, for a test that must act at that moment (a termination request raised
// as the rename is done). It may be narrowed to a path or a folder, to the
// Nth call on, or to the calls made once so many bytes have been written.
// It logs what its calls make and remove, and keeps an account of each file
// it creates, so that a test sees what was done in which order.
//
//   test::FaultyFileSystem fs;
//   fs.fail(FileOp::kRemove, EACCES);                   // every removal: no permission
//   fs.fail(FileOp::kCopy, ENOSPC).in(dir.path());      // a copy into dir: disk full
//   fs.fail(FileOp::kWrite, ENOSPC).onceWritten(8192);  // the disk fills up in the middle of a file
//   fs.fail(FileOp::kClose, EIO).fromCall(2);           // the second close and those after it
//   fs.after(FileOp::kReplace, [] { ::raise(SIGTERM); });  // a stop request once the rename is done
//   fs.writesTakeAtMost = 3;                            // short writes (0: none takes anything)
//   fs.unwritable = {dir / "ro"};                       // folderWritable() says no
//   fs.privateParent = dir.path();                      // private folders in dir: private-1, private-2 ...
//
//   fs.log                            // {"copy /d/list.txt", "remove /d/list.txt"}
//   fs.writtenIn(dir.path())[0].appended  // bytes written front to back to the first file made in dir
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system_wrapper.h"

namespace gm::test {

// The calls of FileSystem that can fail.
enum class FileOp {
  kReadFile,       // readFileIfPresent
  kCopy,           // copyToNewFile: its place is the new file
  kRemove,         // removeFile, removeFileIfStill
  kReplace,        // replaceFile: its place is the name replaced
  kCreateFolder,   // createFolderIfMissing
  kPrivateFolder,  // createPrivateFolder: no place
  kOpen,           // openForReading
  kCreate,         // createNew
  kRead,           // an open file's calls: its place is the path it was opened by
  kSeek,
  kWrite,
  kCopyOwnerAndMode,
  kFlush,
  kClose,  // fails once the file is closed, as a system's close does
};

// Which calls a rule reaches. Each narrowing returns the rule, to chain.
class FileRule {
 public:
  // Only the calls on `path`, or on the files directly in `folder`.
  FileRule& at(std::string path);
  FileRule& in(std::string folder);
  // Only the `n`th call the rule reaches and those after it (1: every one).
  FileRule& fromCall(int n);
  // Only the calls made once `bytes` have been written to the files it
  // reaches (the bytes of the writes let through, at the end or within).
  FileRule& onceWritten(uint64_t bytes);

 private:
  friend class FaultyFileSystem;
  enum class Action { kFail, kBefore, kAfter };

  FileRule(FileOp op, Action action) : op_(op), action_(action) {}
  bool reaches(const std::string& place) const;

  FileOp op_;
  Action action_;
  int error_ = 0;               // kFail: the errno value
  std::function<void()> hook_;  // kBefore, kAfter
  std::optional<std::string> path_, folder_;
  int fromCall_ = 1;
  uint64_t onceWritten_ = 0;
  int calls_ = 0;         // reached so far
  uint64_t written_ = 0;  // to the files it reaches
};

class FaultyFileSystem : public FileSystemWrapper {
 public:
  // `privateParent`: see below.
  explicit FaultyFileSystem(std::string privateParent = {});

  // ---- Faults

  // The call fails with `errnoValue` (named by the file as it reports
  // failures: a temporary under the file it replaces).
  FileRule& fail(FileOp op, int errnoValue);
  // `hook` runs just before the call, or just after it succeeded.
  FileRule& before(FileOp op, std::function<void()> hook);
  FileRule& after(FileOp op, std::function<void()> hook);
  // Forgets every rule, and what they counted.
  void clearFaults();
  // Each write takes at most this many bytes, as a write to a pipe, a
  // network share or a nearly full disk may; 0: a full disk's, that takes
  // nothing.
  size_t writesTakeAtMost = SIZE_MAX;

  // ---- Answers

  // Folders the user may not write in, and whether any folder is writable.
  std::set<std::string> unwritable;
  bool foldersWritable = true;
  // The names that exist, instead of what the disk says, when set.
  std::optional<std::set<std::string>> existing;
  // Where private folders go ("private-1", "private-2" ...), instead of the
  // temporary folder, when set: what a run leaves in them shows, and nothing
  // lands in the shared temporary folder.
  std::string privateParent;
  int privateFolders = 0;

  // ---- What was done

  // The copies, removals and folders made or removed, in order, failed ones
  // included: "copy TO", "remove PATH", "private folder F" (when
  // privateParent is set), "remove folder F".
  std::vector<std::string> log;
  // Each file createNew made, in order, and what was written to it.
  struct WrittenFile {
    std::string path;
    FileAccess access;
    uint64_t appended = 0;  // bytes written after what was written before
    int writesWithin = 0;   // writes at an offset
  };
  std::vector<WrittenFile> written;
  // Those made directly in `folder`.
  std::vector<WrittenFile> writtenIn(const std::string& folder) const;

  // ---- FileSystem

  bool exists(const std::string& path) override;
  bool entryExists(const std::string& path) override;
  bool folderWritable(const std::string& folder) override;
  void createFolderIfMissing(const std::string& folder) override;
  std::string createPrivateFolder() override;
  void removeEmptyFolder(const std::string& folder) override;
  std::optional<std::string> readFileIfPresent(const std::string& path) override;
  void copyToNewFile(const std::string& from, const std::string& to) override;
  void removeFile(const std::string& path) override;
  bool removeFileIfStill(const std::string& path, const FileIdentity& made) override;
  void replaceFile(const std::string& from, const std::string& to) override;
  InputFile openForReading(const std::string& path) override;
  OutputFile createNew(const std::string& path, FileAccess access) override;
  size_t read(InputFile& file, char* buffer, size_t capacity) override;
  void seek(InputFile& file, uint64_t offset) override;
  size_t write(OutputFile& file, const void* data, size_t size, int64_t offset) override;
  void copyOwnerAndMode(OutputFile& file, const std::string& model) override;
  void flush(OutputFile& file) override;
  void close(OpenFile& file) override;

 private:
  // What the rules do to one call.
  struct Reached {
    FileOp op;
    std::string shownAs;
    int error = 0;
    std::vector<std::function<void()>> after;
  };
  // Counts the call with each rule it reaches, runs the before-hooks, and
  // throws the failure (except a close's, which `leave` throws once the
  // file is closed).
  Reached enter(FileOp op, const std::string& place, const std::string& shownAs);
  void leave(const Reached& reached);
  std::string placeOf(const OpenFile& file);
  void note(std::string entry);

  // The writer of a save may run on a thread of its own.
  mutable std::mutex mutex_;
  std::deque<FileRule> rules_;                // a deque: the references handed out stay valid
  std::map<FileHandle, std::string> opened_;  // the path each open file was opened by
  std::map<FileHandle, size_t> writtenFile_;  // its entry in `written`
};

}  // namespace gm::test
