// std::filesystem paths from and to the program's UTF-8 text. A path made
// from a plain std::string is taken in the system's narrow encoding, which
// on Windows is not UTF-8 (every non-ASCII character of a name comes out
// garbled); these go through char8_t, which means UTF-8 everywhere.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace gm {

inline std::filesystem::path utf8Path(std::string_view utf8) {
  return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string utf8Of(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace gm
