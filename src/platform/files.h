// Reading files, following links and making folders. Every failure throws
// gm::Error with a file error number (76 path not found, 70 no permission,
// 61 disk full ...), unless a function says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace gm {

// The file's bytes, or nothing when no entry stands at `path` (a dangling
// link included). Anything else that cannot be read (a folder, a device, a
// pipe, a file the user may not read) throws, so that a writer never takes
// an unreadable file for an empty one. Opening never blocks, even on a pipe.
std::optional<std::string> readFileIfPresent(const std::string& path);

// Whether a folder stands at `path` (symbolic links followed), so that a
// folder named where a file belongs can be called one. Never throws.
bool isFolder(const std::string& path);

// The path with symbolic links followed until it names no link (it need not
// exist): writing there writes the file the link points to.
std::string followLinks(const std::string& path);

// Creates the folder (only its owner may use it) when no entry stands
// there yet; its parent must exist.
void createFolderIfMissing(const std::string& folder);

// The folder for temporary files: $TMPDIR, else /tmp (on Windows the one
// GetTempPathW names: %TMP%, else %TEMP%, ...). Never throws.
std::string temporaryFolder();

// The program's folder among the user's caches ($XDG_CACHE_HOME/gridmorph,
// else ~/.cache/gridmorph; on Windows %LOCALAPPDATA%\gridmorph), made (for
// the user alone) when missing; empty text when there is none to be had.
// Never throws.
std::string userCacheFolder();

// Whether an existing file at `path` may be replaced by a new one:
// false when nothing stands there; throws for a folder, a device, a file
// without any write permission (read-only: permission bits do not stop a
// rename, so this is checked before) or one the user may not write (on
// Windows: the read-only attribute, or a file another program holds open
// against writers, as Excel holds a workbook).
bool replaceableFileExists(const std::string& path);

// A file opened for reading, front to back. Failures are errno values
// (EISDIR for a folder), so that each caller words its own message.
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // 0, or the errno of the failure.
  int open(const std::string& path);
  // Reads up to `capacity` bytes (0 at the end); -1 with errno set.
  int64_t read(char* buffer, size_t capacity);
  // 0, or -1 with errno set.
  int seek(uint64_t offset);
  // A regular file can seek and has a size; a pipe or a device has neither.
  bool isRegular() const { return regular_; }
  uint64_t size() const { return size_; }

 private:
  std::intptr_t handle_ = -1;
  bool regular_ = false;
  uint64_t size_ = 0;  // of a regular file, when opened
};

}  // namespace gm
