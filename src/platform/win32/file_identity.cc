#include "platform/file_identity.h"

#include <windows.h>

#include <memory>

#include "platform/win32/file_security.h"
#include "platform/win32/wide_text.h"

namespace gm {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

struct Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  }
  bool open() const { return h != INVALID_HANDLE_VALUE; }
};

// Opens the entry at `path` itself: a link or a junction there is opened
// as what it is, never followed.
HANDLE openEntry(const std::wstring& path, DWORD access, DWORD share = kShareAll) {
  return ::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The identity of an open entry; nothing for a link, a junction or
// anything that is neither a file nor a folder.
std::optional<FileIdentity> identityOfHandle(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info;
  FILE_BASIC_INFO basic;
  if (!::GetFileInformationByHandle(h, &info) ||
      !::GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic))
    return {};
  if (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) return {};
  FileIdentity id;
  id.kind =
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileIdentity::Kind::kFolder : FileIdentity::Kind::kFile;
  id.device = info.dwVolumeSerialNumber;
  id.file = (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  id.owner = win32::narrow(win32::ownerSidOf(h));
  id.size = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  // 100 ns units, as the system keeps them.
  id.changed = basic.ChangeTime.QuadPart * 100;
  id.links = info.nNumberOfLinks;
  return id;
}

bool kept(const FileIdentity& id, const std::vector<FileIdentity>& keep) {
  for (const FileIdentity& k : keep)
    if (k.device == id.device && k.file == id.file) return true;
  return false;
}

// Deletes the entry through the handle it was checked by: nothing can
// stand in its place between the check and the deletion.
bool deleteThrough(HANDLE h) {
  FILE_DISPOSITION_INFO disposition{TRUE};
  return ::SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof disposition);
}

constexpr DWORD kAskAndDelete = DELETE | FILE_READ_ATTRIBUTES | READ_CONTROL;

}  // namespace

std::optional<FileIdentity> identityOf(const std::string& path) {
  if (path.empty()) return {};
  Handle file{openEntry(win32::widen(path), FILE_READ_ATTRIBUTES | READ_CONTROL)};
  if (!file.open()) return {};
  return identityOfHandle(file.h);
}

std::optional<FileIdentity> followedIdentityOf(const std::string& path) {
  if (path.empty()) return {};
  Handle file{::CreateFileW(win32::widen(path).c_str(), FILE_READ_ATTRIBUTES | READ_CONTROL, kShareAll, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
  if (!file.open()) return {};
  return identityOfHandle(file.h);
}

std::string currentOwner() { return win32::narrow(win32::currentUserSid()); }

std::string notedPathOf(const std::string& path) {
  std::wstring wide = win32::widen(path);
  DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  size = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (size == 0 || size >= full.size()) return {};
  full.resize(size);
  return win32::narrow(full);
}

bool removeIfStill(const std::string& path, const FileIdentity& noted, IdentityMatch match,
                   const std::vector<FileIdentity>& keep) {
  Handle file{openEntry(win32::widen(path), kAskAndDelete)};
  if (!file.open()) return false;
  std::optional<FileIdentity> now = identityOfHandle(file.h);
  if (!now || now->kind != FileIdentity::Kind::kFile || !matches(*now, noted, match) || kept(*now, keep)) return false;
  return deleteThrough(file.h);
}

bool removeFolderIfStill(const std::string& path, const FileIdentity& noted, const std::vector<FileIdentity>& keep,
                         std::vector<std::string>& removed) {
  const std::wstring wide = win32::widen(path);
  // Held open without sharing deletion, the folder can be neither renamed
  // nor replaced while its entries go.
  Handle folder{openEntry(wide, kAskAndDelete | FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE)};
  if (!folder.open()) return false;
  std::optional<FileIdentity> now = identityOfHandle(folder.h);
  if (!now || !matches(*now, noted, IdentityMatch::kSamePlace) || now->owner != currentOwner()) return false;

  // The folder's entries are listed through the handle itself (a search by
  // name would open the folder again, which its sharing refuses).
  std::vector<std::wstring> names;
  alignas(8) unsigned char buffer[16384];
  for (FILE_INFO_BY_HANDLE_CLASS what = FileIdBothDirectoryRestartInfo;; what = FileIdBothDirectoryInfo) {
    if (!::GetFileInformationByHandleEx(folder.h, what, buffer, sizeof buffer)) break;
    for (auto* info = reinterpret_cast<FILE_ID_BOTH_DIR_INFO*>(buffer);;
         info =
             reinterpret_cast<FILE_ID_BOTH_DIR_INFO*>(reinterpret_cast<unsigned char*>(info) + info->NextEntryOffset)) {
      std::wstring inner(info->FileName, info->FileNameLength / sizeof(wchar_t));
      if (inner != L"." && inner != L".." && !(info->FileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(inner);
      if (info->NextEntryOffset == 0) break;
    }
  }
  for (const std::wstring& inner : names) {
    Handle entry{openEntry(wide + L"\\" + inner, kAskAndDelete)};
    if (!entry.open()) continue;
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(entry.h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    FileIdentity id;
    id.device = info.dwVolumeSerialNumber;
    id.file = (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    if (kept(id, keep)) continue;
    // A link is deleted itself (opened as a reparse point), never what it
    // points to.
    if (deleteThrough(entry.h)) removed.push_back(path + "\\" + win32::narrow(inner));
  }
  return deleteThrough(folder.h);
}

bool ownPrivateFolder(const std::string& path) {
  if (path.empty()) return false;
  const std::wstring wide = win32::widen(path);
  win32::OwnerOnlyAccess ownerOnly;
  if (!::CreateDirectoryW(wide.c_str(), ownerOnly.attributes()) && ::GetLastError() != ERROR_ALREADY_EXISTS)
    return false;
  Handle folder{openEntry(wide, FILE_READ_ATTRIBUTES | READ_CONTROL)};
  if (!folder.open()) return false;
  std::optional<FileIdentity> id = identityOfHandle(folder.h);
  return id && id->kind == FileIdentity::Kind::kFolder && id->owner == currentOwner();
}

std::optional<std::string> readOwnFile(const std::string& path) {
  Handle file{openEntry(win32::widen(path), GENERIC_READ | READ_CONTROL, FILE_SHARE_READ)};
  if (!file.open()) return {};
  std::optional<FileIdentity> id = identityOfHandle(file.h);
  constexpr uint64_t kLargest = 1 << 20;
  if (!id || id->kind != FileIdentity::Kind::kFile || id->owner != currentOwner() || id->size > kLargest) return {};
  std::string text(static_cast<size_t>(id->size), '\0');
  DWORD got = 0;
  if (!text.empty() && !::ReadFile(file.h, text.data(), static_cast<DWORD>(text.size()), &got, nullptr)) return {};
  text.resize(got);
  return text;
}

bool writeOwnFile(const std::string& path, const std::string& contents) {
  win32::OwnerOnlyAccess ownerOnly;
  Handle file{::CreateFileW(win32::widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, ownerOnly.attributes(),
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)};
  if (!file.open()) return false;
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(file.h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return false;
  DWORD written = 0;
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(contents.size());
  return ::WriteFile(file.h, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
         written == contents.size() && ::SetFileInformationByHandle(file.h, FileEndOfFileInfo, &end, sizeof end);
}

void removeOwnFile(const std::string& path) {
  Handle file{openEntry(win32::widen(path), kAskAndDelete)};
  if (!file.open()) return;
  std::optional<FileIdentity> id = identityOfHandle(file.h);
  if (id && id->kind == FileIdentity::Kind::kFile && id->owner == currentOwner()) deleteThrough(file.h);
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileW((win32::widen(folder) + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(win32::narrow(name));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

}  // namespace gm
