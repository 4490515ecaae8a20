#include "platform/files.h"

#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <winioctl.h>

#include <cerrno>
#include <memory>

#include "base/error.h"
#include "platform/win32/file_security.h"
#include "platform/win32/system_errors.h"
#include "platform/win32/wide_text.h"

namespace gm {
namespace {

int lastErrno() { return win32::errnoFromSystemError(::GetLastError()); }

bool isMissing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

// Opens an existing file for reading. Folders cannot be opened as files on
// Windows (the refusal would read as "access denied"): they are told apart
// by their attributes first and give EISDIR. Others may go on writing,
// renaming or removing the file meanwhile, as on POSIX.
HANDLE openForReading(const std::wstring& path, DWORD flags, int& error) {
  DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    error = EISDIR;
    return INVALID_HANDLE_VALUE;
  }
  HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, flags, nullptr);
  error = h == INVALID_HANDLE_VALUE ? lastErrno() : 0;
  return h;
}

struct HandleCloser {
  HANDLE h;
  ~HandleCloser() { ::CloseHandle(h); }
};

// The layout of a symbolic link's reparse data (the kernel's
// REPARSE_DATA_BUFFER, which only the driver headers declare).
struct SymbolicLinkData {
  ULONG tag;
  USHORT dataLength;
  USHORT reserved;
  USHORT substituteOffset, substituteLength, printOffset, printLength;
  ULONG flags;
  WCHAR names[1];
};
constexpr ULONG kRelativeLink = 1;  // SYMLINK_FLAG_RELATIVE

// Where the symbolic link at `path` points, as it was written; nothing when
// `path` is no symbolic link (a junction is a folder's, and stays).
std::optional<std::string> linkTarget(const std::string& path) {
  const std::wstring wide = win32::widen(path);
  DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return std::nullopt;
  HANDLE h = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw fileError(lastErrno(), path);
  HandleCloser closer{h};
  auto buffer = std::make_unique<unsigned char[]>(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
  DWORD size = 0;
  if (!::DeviceIoControl(h, FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.get(), MAXIMUM_REPARSE_DATA_BUFFER_SIZE, &size,
                         nullptr))
    return std::nullopt;
  const auto* link = reinterpret_cast<const SymbolicLinkData*>(buffer.get());
  if (link->tag != IO_REPARSE_TAG_SYMLINK) return std::nullopt;
  // The print name is the target as the user gave it; the substitute name
  // is the kernel's form ("\??\C:\...").
  std::wstring_view print(link->names + link->printOffset / sizeof(WCHAR), link->printLength / sizeof(WCHAR));
  std::wstring_view substitute(link->names + link->substituteOffset / sizeof(WCHAR),
                               link->substituteLength / sizeof(WCHAR));
  if (print.empty()) {
    print = substitute;
    if (print.starts_with(L"\\??\\")) print.remove_prefix(4);
  }
  std::string target = win32::narrow(print);
  if (link->flags & kRelativeLink) {
    size_t slash = path.find_last_of("/\\");
    target = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
  }
  return target;
}

}  // namespace

std::optional<std::string> readFileIfPresent(const std::string& path) {
  int error = 0;
  HANDLE h = openForReading(win32::widen(path), FILE_FLAG_SEQUENTIAL_SCAN, error);
  if (h == INVALID_HANDLE_VALUE) {
    if (error == ENOENT) return std::nullopt;
    throw fileError(error, path);
  }
  HandleCloser closer{h};
  // A pipe or a device is not read at all: reading it could wait for ever.
  if (::GetFileType(h) != FILE_TYPE_DISK) throw fileError(EINVAL, path);
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(h, &size)) throw fileError(lastErrno(), path);

  std::string bytes;
  bytes.reserve(static_cast<size_t>(size.QuadPart));
  char buffer[1 << 16];
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(h, buffer, sizeof buffer, &n, nullptr)) throw fileError(lastErrno(), path);
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  return bytes;
}

bool isFolder(const std::string& path) {
  if (path.empty()) return false;
  DWORD attributes = ::GetFileAttributesW(win32::widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string followLinks(const std::string& path) {
  std::string current = path;
  // The same bound Windows puts on a chain of links (63), rounded as on POSIX.
  for (int hops = 0; hops < 40; ++hops) {
    std::optional<std::string> target = linkTarget(current);
    if (!target) return current;
    current = *target;
  }
  throw fileError(ELOOP, path);
}

void createFolderIfMissing(const std::string& folder) {
  win32::OwnerOnlyAccess ownerOnly;
  if (::CreateDirectoryW(win32::widen(folder).c_str(), ownerOnly.attributes())) return;
  if (::GetLastError() == ERROR_ALREADY_EXISTS) return;
  throw fileError(lastErrno(), folder);
}

std::string temporaryFolder() {
  // GetTempPathW: %TMP%, else %TEMP%, else the user's profile folder or the
  // Windows folder; always with a final backslash.
  wchar_t buffer[MAX_PATH + 2];
  DWORD n = ::GetTempPathW(MAX_PATH + 2, buffer);
  if (n == 0 || n > MAX_PATH + 1) return ".";
  std::wstring folder(buffer, n);
  while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  return win32::narrow(folder);
}

std::string userCacheFolder() {
  // Windows keeps a program's caches in the user's local application data
  // (%LOCALAPPDATA%, which does not roam with the profile).
  wchar_t* base = nullptr;
  std::wstring folder;
  if (::SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &base) == S_OK) folder = base;
  ::CoTaskMemFree(base);
  if (folder.empty()) return {};
  folder += L"\\gridmorph";
  win32::OwnerOnlyAccess ownerOnly;
  if (!::CreateDirectoryW(folder.c_str(), ownerOnly.attributes()) && ::GetLastError() != ERROR_ALREADY_EXISTS)
    return {};
  return win32::narrow(folder);
}

bool replaceableFileExists(const std::string& path) {
  const std::wstring wide = win32::widen(path);
  DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (isMissing(::GetLastError())) return false;
    throw fileError(lastErrno(), path);
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw fileError(EISDIR, path);
  // The read-only attribute is the file's "no write permission at all".
  if (attributes & FILE_ATTRIBUTE_READONLY) throw fileError(EACCES, path);
  // Whether the user may write it, and whether no other program holds it
  // open against writers (a workbook open in Excel): either would make the
  // replacement fail only at its end.
  HANDLE h = ::CreateFileW(wide.c_str(), FILE_WRITE_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw fileError(lastErrno(), path);
  HandleCloser closer{h};
  if (::GetFileType(h) != FILE_TYPE_DISK) throw fileError(EINVAL, path);
  return true;
}

InputFile::~InputFile() {
  if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

int InputFile::open(const std::string& path) {
  int error = 0;
  HANDLE h = openForReading(win32::widen(path), FILE_FLAG_SEQUENTIAL_SCAN, error);
  if (h == INVALID_HANDLE_VALUE) return error;
  handle_ = reinterpret_cast<std::intptr_t>(h);
  regular_ = ::GetFileType(h) == FILE_TYPE_DISK;
  if (regular_) {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(h, &size)) return lastErrno();
    size_ = static_cast<uint64_t>(size.QuadPart);
  }
  return 0;
}

int64_t InputFile::read(char* buffer, size_t capacity) {
  DWORD n = 0;
  DWORD asked = capacity > 0x40000000 ? 0x40000000 : static_cast<DWORD>(capacity);
  if (::ReadFile(reinterpret_cast<HANDLE>(handle_), buffer, asked, &n, nullptr)) return n;
  // The writing end of a pipe was closed: the end of the input.
  if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;
  return win32::failWithLastError();
}

int InputFile::seek(uint64_t offset) {
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(offset);
  return ::SetFilePointerEx(reinterpret_cast<HANDLE>(handle_), to, nullptr, FILE_BEGIN) ? 0
                                                                                        : win32::failWithLastError();
}

}  // namespace gm
