#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <winioctl.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>

#include "base/file_error.h"
#include "platform/copy_errors.h"
#include "platform/file_identity.h"
#include "platform/native_file_system.h"
#include "platform/path_parts.h"
#include "platform/run_record.h"
#include "platform/win32/file_handles.h"
#include "platform/win32/file_security.h"
#include "platform/win32/system_errors.h"
#include "platform/win32/wide_text.h"
#include "platform/write_all.h"

namespace gm {
namespace win32 {

int lastErrno() { return errnoFromSystemError(::GetLastError()); }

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

}  // namespace win32

namespace {

using win32::HandleCloser;
using win32::lastErrno;

bool isMissing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

// Windows 10's removal with POSIX semantics (FileDispositionInfoEx), which
// mingw-w64 declares only for builds that require Windows 10.
constexpr auto kDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
constexpr DWORD kDeleteNow = 0x1 | 0x2;  // FILE_DISPOSITION_FLAG_DELETE | _POSIX_SEMANTICS

// Opens what `path` names, links followed, for questions about it only: no
// access to its contents is asked for, so that a file the user may not read
// still answers, and nobody else's use of it is hindered.
HANDLE openToAsk(const std::wstring& path) {
  return ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The name after the last "/" or "\" (Windows takes either); and what comes
// before it, without the separator ("." for a bare name, "C:\" for a file
// in a drive's root).
std::string lastName(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
std::string parentOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

// Windows compares names without regard to letter case.
bool sameName(const std::string& a, const std::string& b) {
  std::wstring wa = win32::widen(a), wb = win32::widen(b);
  return ::CompareStringOrdinal(wa.c_str(), static_cast<int>(wa.size()), wb.c_str(), static_cast<int>(wb.size()),
                                TRUE) == CSTR_EQUAL;
}

// The size and the times of change that show whether a file was written.
struct Stamp {
  LARGE_INTEGER size{}, written{}, changed{};
  bool operator==(const Stamp& o) const {
    return size.QuadPart == o.size.QuadPart && written.QuadPart == o.written.QuadPart &&
           changed.QuadPart == o.changed.QuadPart;
  }
};

std::optional<Stamp> stampOf(HANDLE h) {
  FILE_BASIC_INFO basic;
  FILE_STANDARD_INFO standard;
  if (!::GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic) ||
      !::GetFileInformationByHandleEx(h, FileStandardInfo, &standard, sizeof standard))
    return std::nullopt;
  return Stamp{standard.EndOfFile, basic.LastWriteTime, basic.ChangeTime};
}

// Copies everything from `in` to `out` through a buffer. Throws naming the
// file at fault.
uint64_t copyContents(HANDLE in, OutputFile& out, const std::string& from) {
  constexpr DWORD kBuffer = 1 << 20;
  auto buffer = std::make_unique<char[]>(kBuffer);
  uint64_t total = 0;
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(in, buffer.get(), kBuffer, &n, nullptr)) throw FileError::ofReading(lastErrno(), from);
    if (n == 0) return total;
    writeAll(out, buffer.get(), n, kAtTheEnd);
    total += n;
  }
}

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
  if (h == INVALID_HANDLE_VALUE) throw FileError::of(lastErrno(), path);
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

// The existence rule by attributes: Windows hides files by their hidden
// and system attributes, not by a leading "." in the name. The attributes
// are the name's own (a link's, when it is one); what it leads to must be
// a file on a disk: not a folder, not a device such as NUL or CON.
bool NativeFileSystem::exists(const std::string& path) {
  if (path.empty() || lastName(path).empty()) return false;
  const std::wstring wide = win32::widen(path);
  DWORD own = ::GetFileAttributesW(wide.c_str());
  if (own == INVALID_FILE_ATTRIBUTES ||
      (own & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE)))
    return false;
  HandleCloser target{openToAsk(wide)};
  if (target.h == INVALID_HANDLE_VALUE) return false;  // a link that leads nowhere
  BY_HANDLE_FILE_INFORMATION info;
  return ::GetFileType(target.h) == FILE_TYPE_DISK && ::GetFileInformationByHandle(target.h, &info) &&
         !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool NativeFileSystem::entryExists(const std::string& path) {
  return !path.empty() && ::GetFileAttributesW(win32::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool NativeFileSystem::isFolder(const std::string& path) {
  if (path.empty()) return false;
  DWORD attributes = ::GetFileAttributesW(win32::widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool NativeFileSystem::sameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  HandleCloser ha{openToAsk(win32::widen(a))}, hb{openToAsk(win32::widen(b))};
  BY_HANDLE_FILE_INFORMATION ia, ib;
  bool hasA = ha.h != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(ha.h, &ia);
  bool hasB = hb.h != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(hb.h, &ib);
  if (hasA && hasB)
    return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
           ia.nFileIndexLow == ib.nFileIndexLow;
  std::string nameA = lastName(a), nameB = lastName(b);
  if (nameA.empty() || !sameName(nameA, nameB)) return false;
  return sameFile(parentOf(a), parentOf(b));
}

std::string NativeFileSystem::followLinks(const std::string& path) {
  std::string current = path;
  // The same bound Windows puts on a chain of links (63), rounded as on POSIX.
  for (int hops = 0; hops < 40; ++hops) {
    std::optional<std::string> target = linkTarget(current);
    if (!target) return current;
    current = *target;
  }
  throw FileError::of(ELOOP, path);
}

bool NativeFileSystem::replaceableFileExists(const std::string& path) {
  const std::wstring wide = win32::widen(path);
  DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (isMissing(::GetLastError())) return false;
    throw FileError::of(lastErrno(), path);
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw FileError::of(EISDIR, path);
  // The read-only attribute is the file's "no write permission at all".
  if (attributes & FILE_ATTRIBUTE_READONLY) throw FileError::of(EACCES, path);
  // Whether the user may write it, and whether no other program holds it
  // open against writers (a workbook open in Excel): either would make the
  // replacement fail only at its end.
  HANDLE h = ::CreateFileW(wide.c_str(), FILE_WRITE_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw FileError::of(lastErrno(), path);
  HandleCloser closer{h};
  if (::GetFileType(h) != FILE_TYPE_DISK) throw FileError::of(EINVAL, path);
  return true;
}

// Windows has no access(): the folder's access list is checked against the
// user's token for the right to add a file. (The read-only attribute of a
// folder stops nothing on Windows.)
bool NativeFileSystem::folderWritable(const std::string& folder) {
  const std::wstring wide = win32::widen(folder);
  DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  const SECURITY_INFORMATION what = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  DWORD size = 0;
  ::GetFileSecurityW(wide.c_str(), what, nullptr, 0, &size);
  if (size == 0) return false;
  auto descriptor = std::make_unique<unsigned char[]>(size);
  if (!::GetFileSecurityW(wide.c_str(), what, descriptor.get(), size, &size)) return false;
  HANDLE process = nullptr, token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &process)) return false;
  bool ok = ::DuplicateToken(process, SecurityImpersonation, &token);
  ::CloseHandle(process);
  if (!ok) return false;
  GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
  DWORD wanted = FILE_ADD_FILE;
  ::MapGenericMask(&wanted, &mapping);
  PRIVILEGE_SET privileges;
  DWORD privilegesSize = sizeof privileges;
  DWORD granted = 0;
  BOOL allowed = FALSE;
  ok = ::AccessCheck(descriptor.get(), token, wanted, &mapping, &privileges, &privilegesSize, &granted, &allowed);
  ::CloseHandle(token);
  return ok && allowed;
}

std::string NativeFileSystem::temporaryFolder() {
  // GetTempPathW: %TMP%, else %TEMP%, else the user's profile folder or the
  // Windows folder; always with a final backslash.
  wchar_t buffer[MAX_PATH + 2];
  DWORD n = ::GetTempPathW(MAX_PATH + 2, buffer);
  if (n == 0 || n > MAX_PATH + 1) return ".";
  std::wstring folder(buffer, n);
  while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  return win32::narrow(folder);
}

std::string NativeFileSystem::userCacheFolder() {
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

void NativeFileSystem::createFolderIfMissing(const std::string& folder) {
  win32::OwnerOnlyAccess ownerOnly;
  if (::CreateDirectoryW(win32::widen(folder).c_str(), ownerOnly.attributes())) return;
  if (::GetLastError() == ERROR_ALREADY_EXISTS) return;
  throw FileError::of(lastErrno(), folder);
}

std::string NativeFileSystem::createPrivateFolder() {
  // An unpredictable name, for the user alone (an access list naming the
  // user only); CreateDirectoryW fails on any entry already there, so
  // nothing planted at the name is ever taken for it.
  const std::string parent = temporaryFolder();
  win32::OwnerOnlyAccess ownerOnly;
  std::random_device random;
  for (int attempt = 0;; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "gridmorph-%08x%04x", static_cast<unsigned>(random()),
                  static_cast<unsigned>(random()) & 0xFFFF);
    std::string folder = joinPath(parent, name);
    if (::CreateDirectoryW(win32::widen(folder).c_str(), ownerOnly.attributes())) {
      RunRecord::ofThisRun().noteMade(folder, MadeKind::kFolder);
      return folder;
    }
    int error = lastErrno();
    if (error != EEXIST || attempt >= 64) throw FileError::of(error, folder);
  }
}

void NativeFileSystem::removeEmptyFolder(const std::string& folder) {
  if (::RemoveDirectoryW(win32::widen(folder).c_str())) RunRecord::ofThisRun().forget(folder);
}

void NativeFileSystem::flushFolder(const std::string&) {
  // The rename was written through by replaceFile(); Windows has no flush of
  // a folder's entries.
}

std::optional<std::string> NativeFileSystem::readFileIfPresent(const std::string& path) {
  int error = 0;
  HANDLE h = win32::openForReading(win32::widen(path), FILE_FLAG_SEQUENTIAL_SCAN, error);
  if (h == INVALID_HANDLE_VALUE) {
    if (error == ENOENT) return std::nullopt;
    throw FileError::of(error, path);
  }
  HandleCloser closer{h};
  // A pipe or a device is not read at all: reading it could wait for ever.
  if (::GetFileType(h) != FILE_TYPE_DISK) throw FileError::of(EINVAL, path);
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(h, &size)) throw FileError::of(lastErrno(), path);

  std::string bytes;
  bytes.reserve(static_cast<size_t>(size.QuadPart));
  char buffer[1 << 16];
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(h, buffer, sizeof buffer, &n, nullptr)) throw FileError::of(lastErrno(), path);
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  return bytes;
}

void NativeFileSystem::copyToNewFile(const std::string& from, const std::string& to) {
  const std::wstring wideFrom = win32::widen(from);
  DWORD attributes = ::GetFileAttributesW(wideFrom.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    throw FileError::ofReading(EISDIR, from);
  // Others may go on writing the source: the stamps below find that out.
  HandleCloser in{::CreateFileW(wideFrom.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr)};
  if (in.h == INVALID_HANDLE_VALUE) throw FileError::ofReading(lastErrno(), from);
  std::optional<Stamp> atOpen = stampOf(in.h);
  if (::GetFileType(in.h) != FILE_TYPE_DISK || !atOpen) throw FileError::ofReading(EINVAL, from);
  OutputFile out = createNew(to, FileAccess::kUsual);
  // What a failure removes: the copy begun here, and never a file renamed
  // over it since in a folder others may write in.
  const std::optional<FileIdentity> made = identityOf(to);
  try {
    uint64_t copied = copyContents(in.h, out, from);
    // A copy is only as good as its source: a file that grew, shrank or
    // was written while it was copied is neither the old nor the new one.
    std::optional<Stamp> now = stampOf(in.h);
    if (!now || !(*now == *atOpen) || copied != static_cast<uint64_t>(atOpen->size.QuadPart))
      throw sourceChangedWhileCopied(from);
    out.close();
  } catch (...) {
    out.closeQuietly();
    if (made) removeFileIfStill(to, *made);
    throw;
  }
}

void NativeFileSystem::removeFile(const std::string& path) {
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
    if (removed) return;
  }
  if (!::DeleteFileW(wide.c_str())) throw FileError::of(lastErrno(), path);
}

void NativeFileSystem::replaceFile(const std::string& from, const std::string& to) {
  // rename() does not replace an existing file on Windows. MoveFileExW
  // with REPLACE_EXISTING is one rename of the entry (the target names the
  // old file or the new one at every moment); WRITE_THROUGH returns once
  // the rename is on disk.
  if (!::MoveFileExW(win32::widen(from).c_str(), win32::widen(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    throw FileError::of(lastErrno(), to);
}

FileSystem& nativeFileSystem() {
  static NativeFileSystem fs;
  return fs;
}

}  // namespace gm
