#include "common/number_text.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/error.h"
#include "common/int16.h"
#include "platform/locale.h"

namespace gm {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a number that from_chars found out of range is so because it is
// too large rather than too small. from_chars leaves its value untouched
// then, and the text alone does not tell (a long row of digits overflows
// without an exponent, a long row of leading zeros underflows with a
// positive one), so strtod decides: it gives HUGE_VAL for the first and a
// value below the smallest normal number for the second. It reads in the
// "C" locale, whose decimal point is the one the grammar takes.
bool overflows(std::string_view number) {
  std::string terminated(number);
  return std::fabs(decimalInCLocale(terminated.c_str())) >= 1.0;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text, NumberGrammar grammar) {
  size_t begin = 0, end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  std::string_view core = text.substr(begin, end - begin);

  size_t i = 0;
  if (i < core.size() && (core[i] == '+' || core[i] == '-')) ++i;
  size_t intDigits = 0, fracDigits = 0;
  while (i < core.size() && isDigit(core[i])) ++i, ++intDigits;
  if (i < core.size() && core[i] == '.') {
    ++i;
    while (i < core.size() && isDigit(core[i])) ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return std::nullopt;
  if (grammar.allowExponent && i < core.size() && (core[i] == 'e' || core[i] == 'E')) {
    ++i;
    if (i < core.size() && (core[i] == '+' || core[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < core.size() && isDigit(core[i])) ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != core.size()) return std::nullopt;
  // from_chars, unlike strtod, ignores the process locale (Qt sets it from
  // the environment) but does not take a leading plus sign.
  if (core.front() == '+') core.remove_prefix(1);
  double value = 0;
  auto result = std::from_chars(core.data(), core.data() + core.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large fails every range check later; too small is as good as zero.
    double magnitude = overflows(core) ? HUGE_VAL : 0.0;
    return core.front() == '-' ? -magnitude : magnitude;
  }
  if (result.ec != std::errc() || result.ptr != core.data() + core.size()) return std::nullopt;
  return value;
}

int16_t textToInt16(std::string_view text) {
  std::optional<double> value = parseNumber(text);
  if (!value) throw Error(err::kTypeMismatch);
  return roundToInt16(*value);
}

}  // namespace gm
