#include "common/file_dialog.h"

#include "platform/cp932.h"

namespace gm {

FileDialogRequest buildOpenDialogRequest(uintptr_t owner, int16_t mode, const std::string& filter,
                                         const std::string& defaultExtension) {
  FileDialogRequest request;
  request.owner = owner;
  if (!filter.empty()) {
    // description NUL pattern NUL description NUL pattern ...
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
      size_t nul = filter.find('\0', start);
      parts.push_back(filter.substr(start, nul == std::string::npos ? std::string::npos : nul - start));
      if (nul == std::string::npos) break;
      start = nul + 1;
    }
    for (size_t i = 0; i + 1 < parts.size(); i += 2) request.filters.emplace_back(parts[i], parts[i + 1]);
    request.defaultExtension = defaultExtension;
  }
  request.filters.emplace_back("すべてのファイル(*.*)", "*.*");
  request.filterIndex = 1;
  request.title = "ファイルを開く";
  request.flags = kOfnOverwritePrompt | kOfnHideReadOnly | kOfnPathMustExist;
  if (mode == 0) request.flags |= kOfnFileMustExist;
  return request;
}

std::string ShowOpenDialog(FileDialog& dialog, uintptr_t owner, int16_t mode, const std::string& filter,
                           const std::string& defaultExtension) {
  FileDialogRequest request = buildOpenDialogRequest(owner, mode, filter, defaultExtension);
  std::optional<std::string> chosen = dialog.show(request);
  if (!chosen || chosen->empty()) return {};
  // The Windows buffer holds 255 bytes of the path in the system code page
  // and its closing NUL; a longer path makes the dialog fail.
  if (utf8ToCp932(*chosen).size() + 1 > static_cast<size_t>(request.maxFileBytes)) return {};
  return *chosen;
}

}  // namespace gm
