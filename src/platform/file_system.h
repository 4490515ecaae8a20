// Every call the program makes to the file system, behind one interface (as
// LevelDB's Env and SQLite's VFS have it): questions about names, folders,
// whole files, and files opened for reading or for writing. Each system
// supplies its own (posix/, win32/); tests inject faults through the one
// forwarding wrapper (platform/file_system_wrapper.h), since CI runs as
// root, for whom permission bits stop nothing.
//
// One error convention: a failing call throws a FileError
// (base/file_error.h), a gm::Error with a file error number (53 not found,
// 58 already there, 61 disk full, 70 no permission, 75 other, 76 path not
// found ...) whose description names the file and the system's reason, with
// the system's errno value kept beside it. A call that says it never
// throws answers every failure itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace gm {

class FileSystem;
struct FileIdentity;  // platform/file_identity.h

// An open file: a descriptor here, a HANDLE on Windows.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// Where OutputFile::write puts its bytes when given no offset: after what
// was written before.
inline constexpr int64_t kAtTheEnd = -1;

// Who may read a new file: kUsual gives it the permissions any new file
// gets (0666 less the umask; on Windows the access list its folder hands
// down); kOwnerOnly lets only its owner read or write it (0600, less the
// umask; on Windows an access list naming the user alone), for copies of
// the user's data left in a shared folder. The file has them from its
// creation on.
enum class FileAccess { kUsual, kOwnerOnly };

// A file the file system opened. Its calls go to the file system that
// handed it out (a wrapper's, when its target opened it), so that faults
// reach them too. Its failures name shownAs(): its path, unless it is told
// to report them under another name (a temporary, under the file it is to
// replace). A file dropped while open is closed without a word.
class OpenFile {
 public:
  OpenFile() = default;
  OpenFile(FileSystem& fs, FileHandle handle, std::string path);
  OpenFile(OpenFile&& other) noexcept;
  OpenFile& operator=(OpenFile&& other) noexcept;
  ~OpenFile();

  bool isOpen() const { return handle_ != kNoFile; }
  FileHandle handle() const { return handle_; }
  const std::string& shownAs() const { return shownAs_; }
  void reportFailuresAs(std::string name) { shownAs_ = std::move(name); }

  // Closes it now; a failure is thrown (NFS reports a full disk here), and
  // the file is closed all the same.
  void close();
  // Closes it, a failure unsaid: for a file that is abandoned, whose own
  // error, if any, is already on its way.
  void closeQuietly() noexcept;

 protected:
  FileSystem& fs() const { return *fs_; }

 private:
  friend class FileSystem;

  FileSystem* fs_ = nullptr;
  FileHandle handle_ = kNoFile;
  std::string shownAs_;
};

// A file opened for reading, front to back (FileSystem::openForReading).
class InputFile : public OpenFile {
 public:
  InputFile() = default;
  InputFile(FileSystem& fs, FileHandle handle, std::string path, bool regular, uint64_t size)
      : OpenFile(fs, handle, std::move(path)), regular_(regular), size_(size) {}

  // Reads up to `capacity` bytes; 0 at the end.
  size_t read(char* buffer, size_t capacity);
  void seek(uint64_t offset);
  // A regular file can seek and has a size; a pipe or a device has neither.
  bool isRegular() const { return regular_; }
  uint64_t size() const { return size_; }

 private:
  bool regular_ = false;
  uint64_t size_ = 0;  // of a regular file, when opened
};

// A new file opened for writing (FileSystem::createNew).
class OutputFile : public OpenFile {
 public:
  using OpenFile::OpenFile;

  // Writes at `offset`, or after what was written before (kAtTheEnd), which
  // a write at an offset does not move; gives the bytes written, which may
  // be fewer than asked (platform/write_all.h writes them all).
  size_t write(const void* data, size_t size, int64_t offset = kAtTheEnd);
  // Starts writing those bytes to disk without waiting, so that the final
  // flush has less left to wait for. Only a hint: never throws.
  void startWriteback(uint64_t offset, uint64_t size);
  // Gives the file the owner and permission bits of the existing file at
  // `model`, as far as the user may (the bits always, the owner where
  // allowed). On Windows: its access list, owner and the hidden, system
  // and not-indexed attributes.
  void copyOwnerAndMode(const std::string& model);
  // Waits until the file's bytes are on disk.
  void flush();
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // ---- Names

  // The existence rule used everywhere: the name is a regular file (symbolic
  // links followed) that is not hidden (on Linux: its own name does not
  // begin with "."; on Windows: it has neither the hidden nor the system
  // attribute, whatever its name). Folders, devices, pipes, sockets, hidden
  // files and the empty name are absent. Never throws.
  virtual bool exists(const std::string& path) = 0;
  // Whether anything at all stands at `path` (a hidden file, a folder, a
  // dangling link). Never throws.
  virtual bool entryExists(const std::string& path) = 0;
  // Whether a folder stands at `path` (symbolic links followed), so that a
  // folder named where a file belongs can be called one. Never throws.
  virtual bool isFolder(const std::string& path) = 0;
  // Whether both names lead to the same file, by the file's identity and
  // not its spelling: links, "./", "//" and the like included. A name that
  // does not exist yet is the same as another when both stand for the same
  // name in the same folder (the folders compared by identity). Never
  // throws; false for an empty name.
  virtual bool sameFile(const std::string& a, const std::string& b) = 0;
  // The path with symbolic links followed until it names no link (it need
  // not exist): writing there writes the file the link points to.
  virtual std::string followLinks(const std::string& path) = 0;
  // Whether an existing file at `path` may be replaced by a new one: false
  // when nothing stands there; throws for a folder, a device, a file
  // without any write permission (read-only: permission bits do not stop a
  // rename, so this is checked before) or one the user may not write (on
  // Windows: the read-only attribute, or a file another program holds open
  // against writers, as Excel holds a workbook).
  virtual bool replaceableFileExists(const std::string& path) = 0;

  // ---- Folders

  // Whether the user may create files in `folder`. Never throws.
  virtual bool folderWritable(const std::string& folder) = 0;
  // The folder for temporary files: $TMPDIR, else /tmp (on Windows the one
  // GetTempPathW names: %TMP%, else %TEMP%, ...). Never throws.
  virtual std::string temporaryFolder() = 0;
  // The program's folder among the user's caches ($XDG_CACHE_HOME/gridmorph,
  // else ~/.cache/gridmorph; on Windows %LOCALAPPDATA%\gridmorph), made (for
  // the user alone) when missing; empty text when there is none to be had.
  // Never throws.
  virtual std::string userCacheFolder() = 0;
  // Creates the folder (only its owner may use it) when no entry stands
  // there yet; its parent must exist.
  virtual void createFolderIfMissing(const std::string& folder) = 0;
  // A new folder in the temporary folder that only the user may enter,
  // under an unpredictable name ("gridmorph-" and random characters) made
  // exclusively; gives its path. It is noted in the run's record
  // (platform/run_record.h) until removeEmptyFolder removes it.
  virtual std::string createPrivateFolder() = 0;
  // Removes the folder when it is empty (and takes it off the run's
  // record). Never throws.
  virtual void removeEmptyFolder(const std::string& folder) = 0;
  // Makes renames in the folder durable. Only a hint: never throws. (On
  // Windows replaceFile() itself returns only once the rename is on disk.)
  virtual void flushFolder(const std::string& folder) = 0;

  // ---- Whole files

  // The file's bytes, or nothing when no entry stands at `path` (a dangling
  // link included). Anything else that cannot be read (a folder, a device, a
  // pipe, a file the user may not read) throws, so that a writer never takes
  // an unreadable file for an empty one. Opening never blocks, even on a pipe.
  virtual std::optional<std::string> readFileIfPresent(const std::string& path) = 0;
  // Copies `from` to the new file `to`. `to` is created exclusively: when
  // any entry already stands there the copy fails and nothing is changed.
  // A partly written copy is removed before the error is thrown. A source
  // that changes while it is copied (its size, its time of change) fails
  // with error 75, so that a copy is always the whole of one version.
  virtual void copyToNewFile(const std::string& from, const std::string& to) = 0;
  // Removes the file's name (while another program still reads the file,
  // too, where the system allows).
  virtual void removeFile(const std::string& path) = 0;
  // Removes the regular file at `path` only while it is still the file this
  // run made there, `made` (its identity read right after making it): the
  // same file on the same volume, with the same owner. In a folder others
  // may write in, a name proves nothing: whatever was renamed over ours
  // since, a link included (never followed), stays. True when it went.
  virtual bool removeFileIfStill(const std::string& path, const FileIdentity& made) = 0;
  // Renames `from` over `to` in one step: `to` names either the old file or
  // the new one at every moment. Failures name `to`.
  virtual void replaceFile(const std::string& from, const std::string& to) = 0;

  // ---- Open files

  // Opens an existing file for reading; failures are read errors (a folder
  // is one too). Others may go on writing, renaming or removing it.
  virtual InputFile openForReading(const std::string& path) = 0;
  // Creates a new file for writing; fails (the cause EEXIST) when any entry
  // stands at `path`, a dangling link included.
  virtual OutputFile createNew(const std::string& path, FileAccess access) = 0;

  // The calls of InputFile, OutputFile and OpenFile, which hand them here.
  virtual size_t read(InputFile& file, char* buffer, size_t capacity) = 0;
  virtual void seek(InputFile& file, uint64_t offset) = 0;
  virtual size_t write(OutputFile& file, const void* data, size_t size, int64_t offset) = 0;
  virtual void startWriteback(OutputFile& file, uint64_t offset, uint64_t size) = 0;
  virtual void copyOwnerAndMode(OutputFile& file, const std::string& model) = 0;
  virtual void flush(OutputFile& file) = 0;
  virtual void close(OpenFile& file) = 0;

 protected:
  // A file another file system opened, from now on calling this one (a
  // wrapper's, for the files its target opens).
  template <class File>
  File adopted(File file) {
    file.fs_ = this;
    return file;
  }
};

// The operating system's own.
FileSystem& nativeFileSystem();

inline size_t InputFile::read(char* buffer, size_t capacity) { return fs().read(*this, buffer, capacity); }
inline void InputFile::seek(uint64_t offset) { fs().seek(*this, offset); }
inline size_t OutputFile::write(const void* data, size_t size, int64_t offset) {
  return fs().write(*this, data, size, offset);
}
inline void OutputFile::startWriteback(uint64_t offset, uint64_t size) { fs().startWriteback(*this, offset, size); }
inline void OutputFile::copyOwnerAndMode(const std::string& model) { fs().copyOwnerAndMode(*this, model); }
inline void OutputFile::flush() { fs().flush(*this); }

}  // namespace gm
