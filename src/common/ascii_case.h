// Letter case of the ASCII letters only, the same under every locale: other
// bytes (UTF-8, CP932) are compared and kept as they are. Member names,
// program ids, settings keys and file extensions are matched this way.
#pragma once

#include <string>
#include <string_view>

namespace gm {

inline char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string asciiLowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = asciiLower(c);
  return lowered;
}

inline bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

}  // namespace gm
