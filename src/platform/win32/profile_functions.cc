#include "platform/profile_functions.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "base/file_error.h"
#include "platform/cp932.h"
#include "platform/win32/system_errors.h"
#include "platform/win32/wide_text.h"

namespace gm {
namespace {

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The full path, backslashes between its folders. The functions look for a
// name that is not a full path in the Windows folder, not the current one.
std::wstring fullPath(const std::string& path) {
  std::wstring wide = win32::widen(path);
  DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return wide;
  std::wstring full(size, L'\0');
  DWORD n = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (n == 0 || n >= size) return wide;
  full.resize(n);
  return full;
}

// The path as the 8-bit functions read it, or nothing when they cannot: it
// has a character CP932 lacks, or the system's 8-bit code page is not 932
// (the functions decode the bytes with that one). ASCII reads the same in
// every 8-bit code page.
std::optional<std::string> cp932Path(const std::wstring& path) {
  std::string utf8 = win32::narrow(path);
  if (isAscii(utf8)) return utf8;
  if (::GetACP() != 932) return std::nullopt;
  size_t replaced = 0;
  std::string cp932 = utf8ToCp932(utf8, &replaced);
  if (replaced != 0) return std::nullopt;
  return cp932;
}

// A text's CP932 form as the wide functions take it.
std::wstring wideFormOf(const std::string& cp932) { return win32::widen(cp932ToUtf8(cp932)); }

class Win32ProfileFunctions : public ProfileFunctions {
 public:
  int32_t readInt(const std::string& section, const std::string& key, int32_t defaultValue,
                  const std::string& path) override {
    const std::string s = utf8ToCp932(section), k = utf8ToCp932(key);
    const std::wstring full = fullPath(path);
    UINT value = 0;
    if (std::optional<std::string> cp932 = cp932Path(full)) {
      value = ::GetPrivateProfileIntA(s.c_str(), k.c_str(), defaultValue, cp932->c_str());
    } else {
      value = ::GetPrivateProfileIntW(wideFormOf(s).c_str(), wideFormOf(k).c_str(), defaultValue, full.c_str());
    }
    return static_cast<int32_t>(value);
  }

  void writeString(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& path) override {
    const std::string s = utf8ToCp932(section), k = utf8ToCp932(key), v = utf8ToCp932(value);
    const std::wstring full = fullPath(path);
    ::SetLastError(ERROR_SUCCESS);
    BOOL written = FALSE;
    if (std::optional<std::string> cp932 = cp932Path(full)) {
      written = ::WritePrivateProfileStringA(s.c_str(), k.c_str(), v.c_str(), cp932->c_str());
    } else {
      written = ::WritePrivateProfileStringW(wideFormOf(s).c_str(), wideFormOf(k).c_str(), wideFormOf(v).c_str(),
                                             full.c_str());
    }
    if (written) return;
    DWORD code = ::GetLastError();
    throw FileError::of(code == ERROR_SUCCESS ? EIO : win32::errnoFromSystemError(code), path);
  }
};

}  // namespace

SettingsHomeConvention settingsHomeConvention() { return {"APPDATA", nullptr, nullptr}; }

bool writableProgramFolderKeepsSettings() { return true; }

ProfileFunctions* systemProfileFunctions() {
  static Win32ProfileFunctions functions;
  return &functions;
}

}  // namespace gm
