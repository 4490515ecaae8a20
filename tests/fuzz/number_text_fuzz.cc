// Number texts against strtod: a text the grammar takes has strtod's value
// (the correctly rounded double, infinity past the largest, zero or a
// subnormal below the smallest), sign of zero included; any other text is
// refused. The start boxes' 16-bit reading rounds that value half to even.
//
// Input: one byte of options (bit 0: exponents allowed), then the text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "base/error.h"
#include "common/number_text.h"
#include "fuzz/fuzz_check.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` reads as
//   blanks [sign] (digits ["." digits*] | "." digits) [("e"|"E") [sign] digits] blanks
// the exponent only when `exponent`.
bool matchesGrammar(const std::string& text, bool exponent) {
  size_t i = 0, n = text.size();
  auto digits = [&] {
    size_t start = i;
    while (i < n && isDigit(text[i])) ++i;
    return i - start;
  };
  while (i < n && isBlank(text[i])) ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t mantissa = digits();
  if (i < n && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (exponent && i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  while (i < n && isBlank(text[i])) ++i;
  return i == n;
}

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool exponent = data[0] & 1;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::optional<double> parsed = gm::parseNumber(text, gm::NumberGrammar{.allowExponent = exponent});
  std::optional<double> expected;
  // This process never sets a locale: strtod reads "." as the decimal point.
  // It skips the leading blanks itself and stops at the trailing ones (a
  // text with a NUL never matches the grammar).
  if (matchesGrammar(text, exponent)) expected = std::strtod(text.c_str(), nullptr);
  GM_FUZZ_CHECK(parsed.has_value() == expected.has_value(), "taken exactly when the grammar takes it");
  if (parsed) GM_FUZZ_CHECK(sameDouble(*parsed, *expected), "strtod's value");

  int16_t value = 0;
  int32_t error = 0;
  try {
    value = gm::textToInt16(text);
  } catch (const gm::Error& e) {
    error = e.number();
  }
  if (!matchesGrammar(text, false)) {
    GM_FUZZ_CHECK(error == 13, "no number: type mismatch");
    return 0;
  }
  // The default rounding mode rounds half to even.
  double rounded = std::nearbyint(std::strtod(text.c_str(), nullptr));
  if (rounded >= INT16_MIN && rounded <= INT16_MAX) {
    GM_FUZZ_CHECK(error == 0 && value == static_cast<int16_t>(rounded), "rounded half to even");
  } else {
    GM_FUZZ_CHECK(error == 6, "out of 16 bits: overflow");
  }
  return 0;
}
