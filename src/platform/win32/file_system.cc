#include "platform/file_system.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>

#include "base/error.h"
#include "platform/copy_errors.h"
#include "platform/file_ops.h"
#include "platform/files.h"
#include "platform/path_parts.h"
#include "platform/process.h"
#include "platform/run_record.h"
#include "platform/win32/file_security.h"
#include "platform/win32/system_errors.h"
#include "platform/win32/wide_text.h"
#include "platform/write_all.h"

namespace gm {
namespace {

int lastErrno() { return win32::errnoFromSystemError(::GetLastError()); }

struct HandleCloser {
  HANDLE h;
  ~HandleCloser() {
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  }
};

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

// Copies everything from `in` to `out` through a buffer. Throws gm::Error
// naming the file at fault.
uint64_t copyContents(HANDLE in, FileHandle out, const std::string& from, const std::string& to) {
  constexpr DWORD kBuffer = 1 << 20;
  auto buffer = std::make_unique<char[]>(kBuffer);
  uint64_t total = 0;
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(in, buffer.get(), kBuffer, &n, nullptr)) throw readError(lastErrno(), from);
    if (n == 0) return total;
    writeAll(nativeFileOps(), out, buffer.get(), n, kAtTheEnd, to);
    total += n;
  }
}

class Win32FileSystem : public FileSystem {
 public:
  // The existence rule by attributes: Windows hides files by their hidden
  // and system attributes, not by a leading "." in the name. The attributes
  // are the name's own (a link's, when it is one); what it leads to must be
  // a file on a disk: not a folder, not a device such as NUL or CON.
  bool exists(const std::string& path) override {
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

  bool entryExists(const std::string& path) override {
    return !path.empty() && ::GetFileAttributesW(win32::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  void copyToNewFile(const std::string& from, const std::string& to) override {
    const std::wstring wideFrom = win32::widen(from);
    DWORD attributes = ::GetFileAttributesW(wideFrom.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) throw readError(EISDIR, from);
    // Others may go on writing the source: the stamps below find that out.
    HandleCloser in{::CreateFileW(wideFrom.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr)};
    if (in.h == INVALID_HANDLE_VALUE) throw readError(lastErrno(), from);
    std::optional<Stamp> atOpen = stampOf(in.h);
    if (::GetFileType(in.h) != FILE_TYPE_DISK || !atOpen) throw readError(EINVAL, from);
    FileHandle out = nativeFileOps().createNew(to, FileAccess::kUsual);
    if (out == kNoFile) throw fileError(errno, to);
    try {
      uint64_t copied = copyContents(in.h, out, from, to);
      // A copy is only as good as its source: a file that grew, shrank or
      // was written while it was copied is neither the old nor the new one.
      std::optional<Stamp> now = stampOf(in.h);
      if (!now || !(*now == *atOpen) || copied != static_cast<uint64_t>(atOpen->size.QuadPart))
        throw sourceChangedWhileCopied(from);
      FileHandle closing = out;
      out = kNoFile;
      if (nativeFileOps().close(closing) != 0) throw fileError(errno, to);
    } catch (...) {
      if (out != kNoFile) nativeFileOps().close(out);
      nativeFileOps().remove(to);
      throw;
    }
  }

  void removeFile(const std::string& path) override {
    if (nativeFileOps().remove(path) != 0) throw fileError(errno, path);
  }

  bool sameFile(const std::string& a, const std::string& b) override {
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

  std::string createPrivateFolder() override {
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
      if (error != EEXIST || attempt >= 64) throw fileError(error, folder);
    }
  }

  void removeEmptyFolder(const std::string& folder) override {
    if (::RemoveDirectoryW(win32::widen(folder).c_str())) RunRecord::ofThisRun().forget(folder);
  }

  // Windows has no access(): the folder's access list is checked against the
  // user's token for the right to add a file. (The read-only attribute of a
  // folder stops nothing on Windows.)
  bool folderWritable(const std::string& folder) override {
    const std::wstring wide = win32::widen(folder);
    DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    const SECURITY_INFORMATION what =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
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
};

}  // namespace

FileSystem& nativeFileSystem() {
  static Win32FileSystem fs;
  return fs;
}

}  // namespace gm
