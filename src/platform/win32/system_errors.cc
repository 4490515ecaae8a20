/*
 * Translates Windows error codes in two ways: into errno values through one switch, and into text
 * by asking the system. The text functions build on each other, from the raw system text to a
 * message with a numbered fallback and then to its rendered form.
 */
#include "platform/win32/system_errors.h"

#include <windows.h>

#include <cerrno>

#include "platform/win32/wide_text.h"

namespace gm::win32 {
namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which mingw-w64's headers lack.
constexpr uint32_t kDiskQuotaExceeded = 1295;

}  // namespace

int errnoFromSystemError(uint32_t code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME: return ENOENT;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_CANNOT_MAKE:
    case ERROR_NETWORK_ACCESS_DENIED: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kDiskQuotaExceeded: return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW: return ENAMETOOLONG;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER: return EINVAL;
    default: return EIO;
  }
}

std::string systemText(uint32_t code) {
  wchar_t* text = nullptr;
  // No arguments are passed, so inserts such as %1 must stay as they stand. The system allocates
  // the buffer, which is freed once the text is copied.
  DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // On failure the pointer stays null, and the message becomes empty.
  std::wstring message(text ? text : L"", text ? length : 0);
  ::LocalFree(text);
  // System texts end in a line break: "Access is denied.\r\n" loses its last two characters and
  // keeps the full stop.
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
    message.pop_back();
  return narrow(message);
}

Message systemErrorMessage(uint32_t code) {
  std::string message = systemText(code);
  if (message.empty()) return Message(MessageId::kErrorNumber, {code});
  return Message::verbatim(message);
}

// Rendering in Japanese settles the wording of the numbered fallback.
std::string systemErrorText(uint32_t code) { return render(systemErrorMessage(code), Language::Japanese); }

}  // namespace gm::win32
