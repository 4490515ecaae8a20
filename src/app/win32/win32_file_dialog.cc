#include "app/win32/win32_file_dialog.h"

#include <vector>

#include "platform/cp932.h"

namespace gm::win32 {

std::string filterListOf(const FileDialogRequest& request) {
  std::string list;
  for (const auto& [description, pattern] : request.filters) {
    list += utf8ToCp932(description);
    list += '\0';
    list += utf8ToCp932(pattern);
    list += '\0';
  }
  list += '\0';
  return list;
}

Win32FileDialog::Win32FileDialog(GetOpenFileNameFunction getOpenFileName)
    : getOpenFileName_(getOpenFileName ? std::move(getOpenFileName) : GetOpenFileNameFunction(::GetOpenFileNameA)) {}

std::optional<std::string> Win32FileDialog::show(const FileDialogRequest& request) {
  const std::string filter = filterListOf(request);
  const std::string title = utf8ToCp932(request.title);
  const std::string defaultExtension = utf8ToCp932(request.defaultExtension);
  const size_t size = static_cast<size_t>(request.maxFileBytes);
  // Both start as NULs only: the dialog opens with no file name.
  std::vector<char> file(size, '\0');
  std::vector<char> fileTitle(size, '\0');

  OPENFILENAMEA ofn{};
  ofn.lStructSize = kOpenFileNameSize;
  ofn.hwndOwner = reinterpret_cast<HWND>(request.owner);
  ofn.hInstance = ::GetModuleHandleW(nullptr);
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(request.filterIndex);
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(size);
  ofn.lpstrFileTitle = fileTitle.data();
  ofn.nMaxFileTitle = static_cast<DWORD>(size);
  ofn.lpstrTitle = title.c_str();
  ofn.Flags = static_cast<DWORD>(request.flags);
  ofn.lpstrDefExt = defaultExtension.c_str();  // an empty text when there is none
  if (!getOpenFileName_(&ofn)) return std::nullopt;
  // The full path up to its NUL; a buffer without one holds no whole path.
  const std::string chosen(file.data(), ::strnlen(file.data(), size));
  if (chosen.size() == size) return std::nullopt;
  return cp932ToUtf8(chosen);
}

}  // namespace gm::win32
