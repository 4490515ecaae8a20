#include <windows.h>

#include <cerrno>

#include "base/file_error.h"
#include "platform/native_file_system.h"
#include "platform/win32/file_handles.h"
#include "platform/win32/file_security.h"
#include "platform/win32/system_errors.h"
#include "platform/win32/wide_text.h"

namespace gm {
namespace {

using win32::lastErrno;

HANDLE handleOf(const OpenFile& file) { return reinterpret_cast<HANDLE>(file.handle()); }

// One WriteFile takes at most 4 GB less a byte; the rest is a short write.
DWORD chunk(size_t size) { return size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size); }

size_t writeChunk(HANDLE h, const void* data, size_t size, OVERLAPPED* at, const OutputFile& file) {
  DWORD written = 0;
  if (!::WriteFile(h, data, chunk(size), &written, at)) throw FileError::of(lastErrno(), file.shownAs());
  return written;
}

}  // namespace

InputFile NativeFileSystem::openForReading(const std::string& path) {
  int error = 0;
  HANDLE h = win32::openForReading(win32::widen(path), FILE_FLAG_SEQUENTIAL_SCAN, error);
  if (h == INVALID_HANDLE_VALUE) throw FileError::ofReading(error, path);
  const bool regular = ::GetFileType(h) == FILE_TYPE_DISK;
  LARGE_INTEGER size{};
  if (regular && !::GetFileSizeEx(h, &size)) {
    error = lastErrno();
    ::CloseHandle(h);
    throw FileError::ofReading(error, path);
  }
  return InputFile(*this, reinterpret_cast<FileHandle>(h), path, regular, static_cast<uint64_t>(size.QuadPart));
}

OutputFile NativeFileSystem::createNew(const std::string& path, FileAccess access) {
  // CREATE_NEW refuses any entry at `path`, a link to nowhere included.
  // WRITE_DAC lets copyOwnerAndMode() give the file an old one's access
  // list; others may read it and remove its name while it is open, as on
  // POSIX.
  win32::OwnerOnlyAccess ownerOnly;
  SECURITY_ATTRIBUTES* security = access == FileAccess::kOwnerOnly ? ownerOnly.attributes() : nullptr;
  HANDLE h = ::CreateFileW(win32::widen(path).c_str(), GENERIC_WRITE | WRITE_DAC, FILE_SHARE_READ | FILE_SHARE_DELETE,
                           security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw FileError::of(lastErrno(), path);
  return OutputFile(*this, reinterpret_cast<FileHandle>(h), path);
}

size_t NativeFileSystem::read(InputFile& file, char* buffer, size_t capacity) {
  DWORD n = 0;
  DWORD asked = capacity > 0x40000000 ? 0x40000000 : static_cast<DWORD>(capacity);
  if (::ReadFile(handleOf(file), buffer, asked, &n, nullptr)) return n;
  // The writing end of a pipe was closed: the end of the input.
  if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;
  throw FileError::ofReading(lastErrno(), file.shownAs());
}

void NativeFileSystem::seek(InputFile& file, uint64_t offset) {
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(offset);
  if (!::SetFilePointerEx(handleOf(file), to, nullptr, FILE_BEGIN))
    throw FileError::ofReading(lastErrno(), file.shownAs());
}

size_t NativeFileSystem::write(OutputFile& file, const void* data, size_t size, int64_t offset) {
  HANDLE h = handleOf(file);
  if (offset == kAtTheEnd) return writeChunk(h, data, size, nullptr, file);
  // A positioned WriteFile on a file opened for synchronous use leaves the
  // file pointer after the bytes it wrote, where the next write at the end
  // would go on: the pointer is put back, so that those continue where they
  // were. (The writes of one file come from one thread at a time.)
  LARGE_INTEGER zero{}, position{};
  if (!::SetFilePointerEx(h, zero, &position, FILE_CURRENT)) throw FileError::of(lastErrno(), file.shownAs());
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(offset) >> 32);
  size_t n = 0;
  try {
    n = writeChunk(h, data, size, &at, file);
  } catch (const FileError&) {
    ::SetFilePointerEx(h, position, nullptr, FILE_BEGIN);
    throw;
  }
  if (!::SetFilePointerEx(h, position, nullptr, FILE_BEGIN)) throw FileError::of(lastErrno(), file.shownAs());
  return n;
}

void NativeFileSystem::startWriteback(OutputFile&, uint64_t, uint64_t) {
  // Windows writes back on its own; only flush() waits.
}

void NativeFileSystem::copyOwnerAndMode(OutputFile& file, const std::string& model) {
  const std::wstring wideModel = win32::widen(model);
  WIN32_FILE_ATTRIBUTE_DATA old;
  if (!::GetFileAttributesExW(wideModel.c_str(), GetFileExInfoStandard, &old))
    throw FileError::of(lastErrno(), file.shownAs());
  // Windows' counterpart of the permission bits is the access list; the
  // attributes a user sets on a file (hidden, system, not indexed) go along,
  // so that the new file looks to Explorer as the old one did.
  if (DWORD code = win32::copyAccess(handleOf(file), wideModel))
    throw FileError::of(win32::errnoFromSystemError(code), file.shownAs());
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  if (DWORD attributes = old.dwFileAttributes & kept) {
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = attributes;
    if (!::SetFileInformationByHandle(handleOf(file), FileBasicInfo, &basic, sizeof basic))
      throw FileError::of(lastErrno(), file.shownAs());
  }
}

void NativeFileSystem::flush(OutputFile& file) {
  if (!::FlushFileBuffers(handleOf(file))) throw FileError::of(lastErrno(), file.shownAs());
}

void NativeFileSystem::close(OpenFile& file) {
  if (!::CloseHandle(handleOf(file))) throw FileError::of(lastErrno(), file.shownAs());
}

}  // namespace gm
