/*
 * Parses a decimal number with "." as its point, whatever locale the process has set.
 */
#include "platform/locale.h"

#include <clocale>
#include <cstdlib>

namespace gm {

double decimalInCLocale(const char* text) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtod_l(text, nullptr, cLocale);
}

}  // namespace gm
