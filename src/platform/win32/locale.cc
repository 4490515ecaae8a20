/*
 * Parses decimal text under a fixed "C" locale, whatever locale the process has set.
 */
#include "platform/locale.h"

#include <clocale>
#include <cstdlib>

namespace gm {

double decimalInCLocale(const char* text) {
  static const _locale_t cLocale = _create_locale(LC_ALL, "C");
  return _strtod_l(text, nullptr, cLocale);
}

}  // namespace gm
