#include "engine/sheet_name.h"

#include <algorithm>
#include <cstdint>

#include "model/workbook.h"
#include "platform/path_parts.h"

namespace gm::engine {
namespace {

// The characters Excel refuses in a sheet name, and control characters,
// which no sheet-name box lets the user type and the file format refuses.
bool isForbidden(char c) {
  return c == ':' || c == '\\' || c == '/' || c == '?' || c == '*' || c == '[' || c == ']' ||
         static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

bool isContinuationByte(unsigned char b) { return (b & 0xC0) == 0x80; }

// UTF-16 code units of UTF-8 text: 2 for a 4-byte sequence, else 1.
size_t utf16Length(std::string_view s) {
  size_t n = 0;
  for (unsigned char b : s) {
    if (isContinuationByte(b)) continue;
    n += b >= 0xF0 ? 2 : 1;
  }
  return n;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return (x | 0x20) == (y | 0x20); });
}

}  // namespace

bool isValidSheetName(std::string_view name) {
  size_t length = utf16Length(name);
  if (length == 0 || length > static_cast<size_t>(model::kMaxSheetNameChars)) return false;
  if (std::any_of(name.begin(), name.end(), isForbidden)) return false;
  if (name.front() == '\'' || name.back() == '\'') return false;
  return !equalsIgnoringAsciiCase(name, "History");
}

std::string sheetNameForFile(std::string_view path) {
  std::string stem = stemOf(path);
  std::replace_if(stem.begin(), stem.end(), isForbidden, '_');
  // Cut after 31 UTF-16 code units, at a character boundary.
  size_t units = 0, end = 0;
  for (size_t i = 0; i < stem.size();) {
    auto b = static_cast<unsigned char>(stem[i]);
    size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    size_t width = length == 4 ? 2 : 1;
    if (units + width > static_cast<size_t>(model::kMaxSheetNameChars)) break;
    units += width;
    i = std::min(stem.size(), i + length);
    end = i;
  }
  stem.resize(end);
  while (!stem.empty() && stem.front() == '\'') stem.erase(stem.begin());
  while (!stem.empty() && stem.back() == '\'') stem.pop_back();
  if (stem.empty() || !isValidSheetName(stem)) return "Sheet1";
  return stem;
}

}  // namespace gm::engine
