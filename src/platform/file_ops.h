// The calls that write a new file and put it in place, behind an interface
// so that tests can make any one of them fail (a full disk, a refused
// rename) without a real full disk or non-root permissions.
//
// Each call returns -1 and sets errno on failure, like its POSIX namesake;
// the Windows build maps its own error codes to the same errno values, so
// that callers and their messages are the same on both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace gm {

// An open file: a descriptor here, a HANDLE on Windows.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// Who may read a new file: kUsual gives it the permissions any new file
// gets (0666 less the umask; on Windows the access list its folder hands
// down); kOwnerOnly lets only its owner read or write it (0600, less the
// umask; on Windows an access list naming the user alone), for copies of
// the user's data left in a shared folder. The file has them from its
// creation on.
enum class FileAccess { kUsual, kOwnerOnly };

class FileOps {
 public:
  virtual ~FileOps() = default;
  // Creates a new file for writing; fails (EEXIST) when any entry stands
  // at `path`, a dangling link included.
  virtual FileHandle createNew(const std::string& path, FileAccess access);
  // Writes at the end of what was written before; returns the bytes
  // written, which may be fewer than asked.
  virtual int64_t write(FileHandle file, const void* data, size_t size);
  // Writes at `offset` without moving where write() goes on.
  virtual int64_t writeAt(FileHandle file, const void* data, size_t size, uint64_t offset);
  // Starts writing those bytes to disk without waiting, so that the final
  // flush has less left to wait for. Only a hint (0 where there is none).
  virtual int startWriteback(FileHandle file, uint64_t offset, uint64_t size);
  // Gives `file` the owner and permission bits of the existing file at
  // `model`, as far as the user may (the bits always, the owner where
  // allowed). On Windows: its access list, owner and the hidden, system
  // and not-indexed attributes.
  virtual int copyOwnerAndMode(FileHandle file, const std::string& model);
  // Waits until the file's bytes are on disk.
  virtual int flush(FileHandle file);
  virtual int close(FileHandle file);
  // Renames `from` over `to` in one step: `to` names either the old file or
  // the new one at every moment.
  virtual int replace(const std::string& from, const std::string& to);
  virtual int remove(const std::string& path);
  // Makes renames in the folder durable. Only a hint: failures are ignored.
  // (On Windows replace() itself returns only once the rename is on disk.)
  virtual void flushFolder(const std::string& folder);
};

// The operating system's own calls.
FileOps& nativeFileOps();

}  // namespace gm
