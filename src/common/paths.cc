#include "common/paths.h"

#include "base/error.h"
#include "common/int16.h"
#include "common/show_err_msg.h"
#include "platform/path_parts.h"

namespace gm {

size_t utf8Length(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

std::string GetFileExt(FileSystem& fs, const std::string& path) {
  if (!fs.exists(path)) return {};
  size_t dot = extensionDotOf(path);
  if (dot == std::string::npos) return {};
  return path.substr(dot);
}

std::string ChangeFileExt(UiServices& ui, const std::string& path, const std::string& ext) {
  try {
    size_t dot = extensionDotOf(path);
    if (dot == std::string::npos) return path + ext;
    // The position is a 16-bit character position, counted from 1.
    toInt16(static_cast<int64_t>(utf8Length(path.substr(0, dot))) + 1);
    return path.substr(0, dot) + ext;
  } catch (const Error& failure) {
    ShowErrMsg(ui, "出力ファイル名セット", failure);
    return {};
  }
}

}  // namespace gm
