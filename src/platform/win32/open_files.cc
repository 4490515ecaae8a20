#include "platform/file_ops.h"

#include <windows.h>

#include <cerrno>
#include <climits>

#include "platform/win32/file_security.h"
#include "platform/win32/system_errors.h"
#include "platform/win32/wide_text.h"

namespace gm {
namespace {

HANDLE handleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

// Windows 10's removal with POSIX semantics (FileDispositionInfoEx), which
// mingw-w64 declares only for builds that require Windows 10.
constexpr auto kDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
constexpr DWORD kDeleteNow = 0x1 | 0x2;  // FILE_DISPOSITION_FLAG_DELETE | _POSIX_SEMANTICS

// One WriteFile takes at most 4 GB less a byte; the rest is a short write.
DWORD chunk(size_t size) { return size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size); }

int64_t writeChunk(HANDLE h, const void* data, size_t size, OVERLAPPED* at) {
  DWORD written = 0;
  if (!::WriteFile(h, data, chunk(size), &written, at)) return win32::failWithLastError();
  return written;
}

}  // namespace

FileHandle FileOps::createNew(const std::string& path, FileAccess access) {
  // CREATE_NEW refuses any entry at `path`, a link to nowhere included.
  // WRITE_DAC lets copyOwnerAndMode() give the file an old one's access
  // list; others may read it and remove its name while it is open, as on
  // POSIX.
  win32::OwnerOnlyAccess ownerOnly;
  SECURITY_ATTRIBUTES* security = access == FileAccess::kOwnerOnly ? ownerOnly.attributes() : nullptr;
  HANDLE h = ::CreateFileW(win32::widen(path).c_str(), GENERIC_WRITE | WRITE_DAC, FILE_SHARE_READ | FILE_SHARE_DELETE,
                           security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return win32::failWithLastError();
  return reinterpret_cast<FileHandle>(h);
}

int64_t FileOps::write(FileHandle file, const void* data, size_t size) {
  return writeChunk(handleOf(file), data, size, nullptr);
}

int64_t FileOps::writeAt(FileHandle file, const void* data, size_t size, uint64_t offset) {
  // A positioned WriteFile on a file opened for synchronous use leaves the
  // file pointer after the bytes it wrote, where the next write() would go
  // on: the pointer is put back, so that write() continues where it was.
  // (The writes of one file come from one thread at a time.)
  HANDLE h = handleOf(file);
  LARGE_INTEGER zero{}, position{};
  if (!::SetFilePointerEx(h, zero, &position, FILE_CURRENT)) return win32::failWithLastError();
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  int64_t n = writeChunk(h, data, size, &at);
  int saved = errno;
  if (!::SetFilePointerEx(h, position, nullptr, FILE_BEGIN) && n >= 0) return win32::failWithLastError();
  errno = saved;
  return n;
}

int FileOps::startWriteback(FileHandle, uint64_t, uint64_t) {
  return 0;  // Windows writes back on its own; only flush() waits
}

int FileOps::copyOwnerAndMode(FileHandle file, const std::string& model) {
  const std::wstring wideModel = win32::widen(model);
  WIN32_FILE_ATTRIBUTE_DATA old;
  if (!::GetFileAttributesExW(wideModel.c_str(), GetFileExInfoStandard, &old)) return win32::failWithLastError();
  // Windows' counterpart of the permission bits is the access list; the
  // attributes a user sets on a file (hidden, system, not indexed) go along,
  // so that the new file looks to Explorer as the old one did.
  if (win32::copyAccess(handleOf(file), wideModel) != 0) return -1;
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  if (DWORD attributes = old.dwFileAttributes & kept) {
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = attributes;
    if (!::SetFileInformationByHandle(handleOf(file), FileBasicInfo, &basic, sizeof basic))
      return win32::failWithLastError();
  }
  return 0;
}

int FileOps::flush(FileHandle file) { return ::FlushFileBuffers(handleOf(file)) ? 0 : win32::failWithLastError(); }

int FileOps::close(FileHandle file) { return ::CloseHandle(handleOf(file)) ? 0 : win32::failWithLastError(); }

int FileOps::replace(const std::string& from, const std::string& to) {
  // rename() does not replace an existing file on Windows. MoveFileExW
  // with REPLACE_EXISTING is one rename of the entry (the target names the
  // old file or the new one at every moment); WRITE_THROUGH returns once
  // the rename is on disk.
  if (::MoveFileExW(win32::widen(from).c_str(), win32::widen(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return 0;
  return win32::failWithLastError();
}

int FileOps::remove(const std::string& path) {
  // As unlink(): the name goes at once, even while another handle (opened
  // with FILE_SHARE_DELETE) still reads the file, so that its folder can be
  // removed right after. Where the file system cannot (before Windows 10,
  // FAT), DeleteFileW removes the name when the last handle closes.
  const std::wstring wide = win32::widen(path);
  HANDLE h = ::CreateFileW(wide.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    DWORD disposition = kDeleteNow;  // FILE_DISPOSITION_INFO_EX
    bool removed = ::SetFileInformationByHandle(h, kDispositionInfoEx, &disposition, sizeof disposition);
    ::CloseHandle(h);
    if (removed) return 0;
  }
  return ::DeleteFileW(wide.c_str()) ? 0 : win32::failWithLastError();
}

void FileOps::flushFolder(const std::string&) {
  // The rename was written through by replace(); Windows has no flush of a
  // folder's entries.
}

FileOps& nativeFileOps() {
  static FileOps ops;
  return ops;
}

}  // namespace gm
