// The system's file-open dialog as data: the request that ShowOpenDialog
// builds (filter pairs, the pair selected at the start, the title, which
// chooser insists on an existing file, the default extension), and the
// platform service that shows it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gm {

// OPENFILENAME flag bits.
inline constexpr int32_t kOfnOverwritePrompt = 0x0002;
inline constexpr int32_t kOfnHideReadOnly = 0x0004;
inline constexpr int32_t kOfnPathMustExist = 0x0800;
inline constexpr int32_t kOfnFileMustExist = 0x1000;

struct FileDialogRequest {
  uintptr_t owner = 0;
  // (description, pattern) pairs in the order offered.
  std::vector<std::pair<std::string, std::string>> filters;
  int32_t filterIndex = 1;  // 1-based: the pair selected at the start
  std::string title;
  int32_t flags = 0;
  std::string defaultExtension;  // with its dot, or empty
  int32_t maxFileBytes = 256;    // buffer size in the system code page, NUL included

  bool fileMustExist() const { return flags & kOfnFileMustExist; }
};

class FileDialog {
 public:
  virtual ~FileDialog() = default;
  // The chosen full path, or nothing when the user cancelled.
  virtual std::optional<std::string> show(const FileDialogRequest& request) = 0;
};

// Builds the request and shows it: mode 0 chooses an existing file to read,
// any other mode a file to write. `filter` holds the caller's own pairs as
// description NUL pattern [NUL description NUL pattern ...]; "すべての
// ファイル(*.*)" / "*.*" always comes last. Gives the chosen path, or empty
// text on cancel or when the path does not fit the 256-byte buffer in CP932.
std::string ShowOpenDialog(FileDialog& dialog, uintptr_t owner, int16_t mode, const std::string& filter,
                           const std::string& defaultExtension);

// The request ShowOpenDialog shows, for tests and for the dialog itself.
FileDialogRequest buildOpenDialogRequest(uintptr_t owner, int16_t mode, const std::string& filter,
                                         const std::string& defaultExtension);

}  // namespace gm
