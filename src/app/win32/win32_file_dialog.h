// The file-open dialog on Windows: GetOpenFileNameA with the request built
// by ShowOpenDialog (common/file_dialog.h) in its 8-bit form: the filter
// list with its NULs, the flags as given, the title, the default extension,
// two 256-byte buffers, every text in code page 932 (Windows' ANSI code
// page on a Japanese system). The chosen path comes back in UTF-8; a
// cancel, a failure and a path too long for the buffer give nothing.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <cstddef>
#include <functional>
#include <string>

#include "common/file_dialog.h"

namespace gm::win32 {

// The record's size as the dialog was first given it: the members up to
// lpTemplateName, without those that Windows 2000 added at its end
// (pvReserved, dwReserved, FlagsEx). That is 76 bytes for 32-bit
// programs; a 64-bit program has the same members at pointer size and
// alignment, 136 bytes, which is the size a 64-bit GetOpenFileNameA takes
// for that older record (76 there would be refused as a wrong size).
inline constexpr DWORD kOpenFileNameSize = offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(LPCSTR);
#ifdef _WIN64
static_assert(kOpenFileNameSize == 136);
#else
static_assert(kOpenFileNameSize == 76);
#endif

// The filter list in its Windows form: each description and each pattern
// followed by a NUL, and one more NUL at the end, in code page 932.
std::string filterListOf(const FileDialogRequest& request);

using GetOpenFileNameFunction = std::function<BOOL(OPENFILENAMEA*)>;

class Win32FileDialog : public FileDialog {
 public:
  // `getOpenFileName` is GetOpenFileNameA unless a test gives another.
  explicit Win32FileDialog(GetOpenFileNameFunction getOpenFileName = {});

  std::optional<std::string> show(const FileDialogRequest& request) override;

 private:
  GetOpenFileNameFunction getOpenFileName_;
};

}  // namespace gm::win32
