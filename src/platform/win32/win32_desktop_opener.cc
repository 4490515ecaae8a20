// The desktop opener on Windows: the shell's "open" verb for the file, the
// program Explorer would start for it on a double click.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include "platform/desktop_opener.h"
#include "platform/win32/system_errors.h"
#include "platform/win32/wide_text.h"

namespace gm {
namespace {

class Win32DesktopOpener : public DesktopOpener {
 public:
  OpenOutcome open(const std::string& path) override {
    // The shell may hand the file on through COM, which the thread must
    // have entered; NOASYNC finishes the hand-over before the call returns,
    // so that a program ending right after does not cut it short. The
    // started program is not waited for. NO_UI: the shell asks nothing (no
    // "How do you want to open this file?"); the caller tells the user.
    HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring file = win32::widen(path);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.nShow = SW_SHOWNORMAL;
    const bool started = ::ShellExecuteExW(&info);
    const DWORD error = started ? ERROR_SUCCESS : ::GetLastError();
    if (SUCCEEDED(com)) ::CoUninitialize();
    if (started) return OpenOutcome::started();
    // The shell reports a type without a program both ways, depending on
    // the version: as the error and in hInstApp.
    if (error == ERROR_NO_ASSOCIATION ||
        reinterpret_cast<INT_PTR>(info.hInstApp) == static_cast<INT_PTR>(SE_ERR_NOASSOC))
      return OpenOutcome::noProgram();
    // Without an error the shell's own code stands for it: its numbers below
    // 32 that name a reason (file or path not found, access denied, out of
    // memory) are the system error codes of the same meaning.
    const DWORD code = error != ERROR_SUCCESS ? error : static_cast<DWORD>(reinterpret_cast<INT_PTR>(info.hInstApp));
    return OpenOutcome::failed(win32::systemErrorMessage(code));
  }
};

}  // namespace

DesktopOpener& nativeDesktopOpener() {
  static Win32DesktopOpener opener;
  return opener;
}

}  // namespace gm
