// What the program reads the same under every locale the user may have set.
#pragma once

namespace gm {

// A decimal number read in the "C" locale, whatever the program's locale
// (strtod_l; the C runtime's _strtod_l on Windows): the grammar's decimal
// point is ".". As strtod: HUGE_VAL for a number too large, a value near 0
// for one too small.
double decimalInCLocale(const char* text);

}  // namespace gm
