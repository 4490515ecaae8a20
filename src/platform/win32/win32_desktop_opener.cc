// The desktop opener on Windows: the shell's "open" verb for the file, the
// program Explorer would start for it on a double click.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include "platform/desktop_opener.h"
#include "platform/win32/wide_text.h"

namespace gm {
namespace {

class Win32DesktopOpener : public DesktopOpener {
 public:
  bool open(const std::string& path) override {
    // The shell may hand the file on through COM, which the thread must
    // have entered; NOASYNC finishes the hand-over before the call returns,
    // so that a program ending right after does not cut it short. The
    // started program is not waited for.
    HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring file = win32::widen(path);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.nShow = SW_SHOWNORMAL;
    bool started = ::ShellExecuteExW(&info);
    if (SUCCEEDED(com)) ::CoUninitialize();
    return started;
  }
};

}  // namespace

DesktopOpener& nativeDesktopOpener() {
  static Win32DesktopOpener opener;
  return opener;
}

}  // namespace gm
