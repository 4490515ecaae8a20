/*
 * Copies the part before the first NUL, then overwrites line breaks in place, keeping its length.
 */
#include "settings/profile_value.h"

#include <algorithm>

namespace gm::settings {

std::string oneLineValue(std::string_view value) {
  std::string line(value.substr(0, value.find('\0')));
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return line;
}

}  // namespace gm::settings
