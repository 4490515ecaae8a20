#include "platform/cp932.h"

#include <algorithm>
#include <cerrno>

#include "base/utf8.h"
#include "platform/cp932_build.h"
#include "platform/text_encoding.h"

namespace gm {

std::string utf8ToCp932(std::string_view utf8, size_t* replaced) {
  std::string out;
  out.reserve(utf8.size());
  size_t count = 0;
  while (!utf8.empty()) {
    size_t used = convertUtf8ToCp932(utf8, out);
    utf8.remove_prefix(used);
    if (utf8.empty()) break;
    // Skip the one character that has no CP932 form.
    size_t skip = std::min(utf8LeadLength(static_cast<unsigned char>(utf8[0])), utf8.size());
    utf8.remove_prefix(skip);
    out += '?';
    ++count;
  }
  if (replaced) *replaced = count;
  return out;
}

std::string cp932ToUtf8(std::string_view cp932, size_t* undecodable) {
  std::string out;
  out.reserve(cp932.size() * 3 / 2);
  size_t count = 0;
  while (!cp932.empty()) {
    size_t used = convertCp932ToUtf8(cp932, out);
    cp932.remove_prefix(used);
    if (cp932.empty()) break;
    cp932.remove_prefix(1);
    out += "\xEF\xBF\xBD";
    ++count;
  }
  if (undecodable) *undecodable = count;
  return out;
}

const Cp932Tables& cp932Tables() {
#ifdef GM_CP932_TABLES_BUILT_IN
  // Made when the program was built, from the same converter: a small
  // conversion then pays nothing for them.
  static constexpr Cp932Tables tables =
#include "platform/cp932_tables.inc"
      ;
#else
  static const Cp932Tables tables = buildCp932Tables();
#endif
  return tables;
}

int cp932Width(char32_t cp) {
  if (cp < 0x80) return 1;
  if (cp >= 0xFF61 && cp <= 0xFF9F) return 1;  // half-width katakana
  // U+00A5 and U+203E map to single bytes in some Shift_JIS variants, but
  // not in CP932, where they have no form: count them as 2 like any
  // character CP932 cannot hold.
  return 2;
}

}  // namespace gm
