/*
 * Runs file calls on the real file system with the faults and hooks of the matching rules put
 * around them. An override that rules can reach calls enter(), which counts the call, runs the
 * before-hooks and throws a failure that is due, then makes the real call, then calls leave() for
 * the after-hooks. Calls on an open file find their place in opened_, which openForReading and
 * createNew fill and close empties. mutex_ is not recursive and is released before hooks run, so a
 * hook may itself call this object.
 */
#include "support/faulty_file_system.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "base/file_error.h"
#include "platform/path_parts.h"
#include "platform/utf8_path.h"

namespace gm::test {

// The narrowings change the stored rule without taking mutex_, so chain them before another thread
// uses the file system. Paths are compared as plain text: another spelling of the same file does
// not match.
FileRule& FileRule::at(std::string path) {
  path_ = std::move(path);
  return *this;
}

FileRule& FileRule::in(std::string folder) {
  folder_ = std::move(folder);
  return *this;
}

// The count is the rule's own: calls on other operations or places do not add to it.
FileRule& FileRule::fromCall(int n) {
  fromCall_ = n;
  return *this;
}

FileRule& FileRule::onceWritten(uint64_t bytes) {
  onceWritten_ = bytes;
  return *this;
}

// A rule with neither narrowing reaches every place. With both, both must match. A private
// folder's place is empty, so at() with a real path does not reach it.
bool FileRule::reaches(const std::string& place) const {
  return (!path_ || place == *path_) && (!folder_ || folderOf(place) == *folder_);
}

FaultyFileSystem::FaultyFileSystem(std::string privateParent)
    : FileSystemWrapper(nativeFileSystem()), privateParent(std::move(privateParent)) {}

FileRule& FaultyFileSystem::fail(FileOp op, int errnoValue) {
  std::lock_guard lock(mutex_);
  // The rule is built here and then moved in, because FileRule's constructor is private and only
  // this class is its friend; the deque could not call it.
  FileRule& rule = rules_.emplace_back(FileRule(op, FileRule::Action::kFail));
  // 0 would mean no failure, as enter() and leave() test the error for zero.
  rule.error_ = errnoValue;
  return rule;
}

FileRule& FaultyFileSystem::before(FileOp op, std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  FileRule& rule = rules_.emplace_back(FileRule(op, FileRule::Action::kBefore));
  rule.hook_ = std::move(hook);
  return rule;
}

FileRule& FaultyFileSystem::after(FileOp op, std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  FileRule& rule = rules_.emplace_back(FileRule(op, FileRule::Action::kAfter));
  rule.hook_ = std::move(hook);
  return rule;
}

// References returned earlier by fail(), before() or after() dangle from here on. The log, the
// accounts and the plain settings such as writesTakeAtMost stay.
void FaultyFileSystem::clearFaults() {
  std::lock_guard lock(mutex_);
  rules_.clear();
}

// These are copies, so later writes do not show in a result already taken.
std::vector<FaultyFileSystem::WrittenFile> FaultyFileSystem::writtenIn(const std::string& folder) const {
  std::lock_guard lock(mutex_);
  std::vector<WrittenFile> files;
  std::copy_if(written.begin(), written.end(), std::back_inserter(files),
               [&](const WrittenFile& f) { return folderOf(f.path) == folder; });
  return files;
}

FaultyFileSystem::Reached FaultyFileSystem::enter(FileOp op, const std::string& place, const std::string& shownAs) {
  Reached reached{op, shownAs, 0, {}};
  std::vector<std::function<void()>> before;
  {
    std::lock_guard lock(mutex_);
    for (FileRule& rule : rules_) {
      if (rule.op_ != op || !rule.reaches(place)) continue;
      ++rule.calls_;
      // With fromCall(2) the first call has calls_ 1 and passes, the second is caught. Calls that
      // pass because too little has been written still count towards fromCall.
      if (rule.calls_ < rule.fromCall_ || rule.written_ < rule.onceWritten_) continue;
      switch (rule.action_) {
        case FileRule::Action::kFail:
          // When several rules fail the same call, the one added first gives the error.
          if (!reached.error) reached.error = rule.error_;
          break;
        case FileRule::Action::kBefore: before.push_back(rule.hook_); break;
        case FileRule::Action::kAfter: reached.after.push_back(rule.hook_); break;
      }
    }
  }
  // The before-hooks run even when the call is about to fail.
  for (const auto& hook : before) hook();
  // With an error set, leave() throws, so the real call is not made. A close goes on, or the file
  // would stay open.
  if (reached.error && op != FileOp::kClose) leave(reached);
  return reached;
}

void FaultyFileSystem::leave(const Reached& reached) {
  if (reached.error) {
    // A close is reported as a writing failure even for an input file, since its operation does
    // not tell the two apart.
    const bool reading = reached.op == FileOp::kReadFile || reached.op == FileOp::kOpen ||
                         reached.op == FileOp::kRead || reached.op == FileOp::kSeek;
    throw reading ? FileError::ofReading(reached.error, reached.shownAs)
                  : FileError::of(reached.error, reached.shownAs);
  }
  for (const auto& hook : reached.after) hook();
}

std::string FaultyFileSystem::placeOf(const OpenFile& file) {
  std::lock_guard lock(mutex_);
  auto at = opened_.find(file.handle());
  // For a handle that is not in opened_, the name the file reports failures under has to serve.
  return at != opened_.end() ? at->second : file.shownAs();
}

// Takes mutex_ itself, so it must not be called with the lock held.
void FaultyFileSystem::note(std::string entry) {
  std::lock_guard lock(mutex_);
  log.push_back(std::move(entry));
}

bool FaultyFileSystem::exists(const std::string& p) {
  // A set list is the whole answer: a file created meanwhile does not exist until the test adds
  // its name.
  return existing ? existing->contains(p) : FileSystemWrapper::exists(p);
}

bool FaultyFileSystem::entryExists(const std::string& p) {
  return existing ? existing->contains(p) : FileSystemWrapper::entryExists(p);
}

bool FaultyFileSystem::folderWritable(const std::string& f) {
  // The settings can only take permission away; a folder must also be writable in the wrapped file
  // system.
  return foldersWritable && !unwritable.contains(f) && FileSystemWrapper::folderWritable(f);
}

void FaultyFileSystem::createFolderIfMissing(const std::string& folder) {
  Reached reached = enter(FileOp::kCreateFolder, folder, folder);
  FileSystemWrapper::createFolderIfMissing(folder);
  leave(reached);
}

std::string FaultyFileSystem::createPrivateFolder() {
  Reached reached = enter(FileOp::kPrivateFolder, {}, privateParent);
  std::string folder;
  if (privateParent.empty()) {
    folder = FileSystemWrapper::createPrivateFolder();
  } else {
    // The number is taken after enter(), so a call made to fail uses none up.
    folder = joinPath(privateParent, "private-" + std::to_string(++privateFolders));
    std::filesystem::create_directory(utf8Path(folder));
    note("private folder " + folder);
  }
  leave(reached);
  return folder;
}

void FaultyFileSystem::removeEmptyFolder(const std::string& f) {
  // No FileOp stands for this call, so rules cannot reach it.
  note("remove folder " + f);
  FileSystemWrapper::removeEmptyFolder(f);
}

std::optional<std::string> FaultyFileSystem::readFileIfPresent(const std::string& path) {
  Reached reached = enter(FileOp::kReadFile, path, path);
  std::optional<std::string> bytes = FileSystemWrapper::readFileIfPresent(path);
  leave(reached);
  return bytes;
}

void FaultyFileSystem::copyToNewFile(const std::string& from, const std::string& to) {
  // Logged before enter(), which may throw, so that a failed attempt shows too.
  note("copy " + to);
  Reached reached = enter(FileOp::kCopy, to, to);
  FileSystemWrapper::copyToNewFile(from, to);
  leave(reached);
}

void FaultyFileSystem::removeFile(const std::string& p) {
  note("remove " + p);
  Reached reached = enter(FileOp::kRemove, p, p);
  FileSystemWrapper::removeFile(p);
  leave(reached);
}

bool FaultyFileSystem::removeFileIfStill(const std::string& p, const FileIdentity& made) {
  note("remove " + p);
  Reached reached = enter(FileOp::kRemove, p, p);
  bool removed = FileSystemWrapper::removeFileIfStill(p, made);
  // The after-hooks run even when the file was left in place and the result is false.
  leave(reached);
  return removed;
}

void FaultyFileSystem::replaceFile(const std::string& from, const std::string& to) {
  Reached reached = enter(FileOp::kReplace, to, to);
  FileSystemWrapper::replaceFile(from, to);
  leave(reached);
}

InputFile FaultyFileSystem::openForReading(const std::string& path) {
  Reached reached = enter(FileOp::kOpen, path, path);
  InputFile file = FileSystemWrapper::openForReading(path);
  {
    std::lock_guard lock(mutex_);
    opened_[file.handle()] = path;
  }
  leave(reached);
  return file;
}

OutputFile FaultyFileSystem::createNew(const std::string& path, FileAccess access) {
  Reached reached = enter(FileOp::kCreate, path, path);
  OutputFile file = FileSystemWrapper::createNew(path, access);
  {
    std::lock_guard lock(mutex_);
    // Assignment, not insertion: a handle value used before gets the new path. A later rename does
    // not change it, so rules go on matching the path the file was created by.
    opened_[file.handle()] = path;
    // The size before push_back is the index of the new entry. An index stays good when the vector
    // grows, where a pointer would not.
    writtenFile_[file.handle()] = written.size();
    written.push_back({path, access});
  }
  leave(reached);
  return file;
}

size_t FaultyFileSystem::read(InputFile& file, char* buffer, size_t capacity) {
  Reached reached = enter(FileOp::kRead, placeOf(file), file.shownAs());
  size_t n = FileSystemWrapper::read(file, buffer, capacity);
  leave(reached);
  return n;
}

void FaultyFileSystem::seek(InputFile& file, uint64_t offset) {
  Reached reached = enter(FileOp::kSeek, placeOf(file), file.shownAs());
  FileSystemWrapper::seek(file, offset);
  leave(reached);
}

size_t FaultyFileSystem::write(OutputFile& file, const void* data, size_t size, int64_t offset) {
  const std::string place = placeOf(file);
  Reached reached = enter(FileOp::kWrite, place, file.shownAs());
  // With a limit of 3, a write of 10 bytes passes on 3 and returns 3; the caller has to offer the
  // other 7 again.
  const size_t taken = std::min(size, writesTakeAtMost);
  size_t n = taken ? FileSystemWrapper::write(file, data, taken, offset) : 0;
  {
    std::lock_guard lock(mutex_);
    // Every rule that reaches the place counts the bytes, whatever its operation, so a flush or
    // close can fail by amount written. The check in enter() comes before the write: with
    // onceWritten(8192) and writes of 5000, the first two pass whole and the third fails.
    for (FileRule& rule : rules_)
      if (rule.reaches(place)) rule.written_ += n;
    if (auto at = writtenFile_.find(file.handle()); at != writtenFile_.end()) {
      WrittenFile& account = written[at->second];
      if (offset == kAtTheEnd)
        account.appended += n;
      else
        ++account.writesWithin;
    }
  }
  leave(reached);
  return n;
}

void FaultyFileSystem::copyOwnerAndMode(OutputFile& file, const std::string& model) {
  // Rules match the file being changed, not the model.
  Reached reached = enter(FileOp::kCopyOwnerAndMode, placeOf(file), file.shownAs());
  FileSystemWrapper::copyOwnerAndMode(file, model);
  leave(reached);
}

void FaultyFileSystem::flush(OutputFile& file) {
  Reached reached = enter(FileOp::kFlush, placeOf(file), file.shownAs());
  FileSystemWrapper::flush(file);
  leave(reached);
}

void FaultyFileSystem::close(OpenFile& file) {
  Reached reached = enter(FileOp::kClose, placeOf(file), file.shownAs());
  {
    std::lock_guard lock(mutex_);
    // The entries go before the real close, because once closed the handle's value may be given to
    // a file another thread opens, whose entries would then be erased.
    opened_.erase(file.handle());
    writtenFile_.erase(file.handle());
  }
  FileSystemWrapper::close(file);
  leave(reached);
}

}  // namespace gm::test
