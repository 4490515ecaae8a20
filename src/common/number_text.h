// Text-to-number conversion, one place for every caller, each with the
// grammar it needs:
//   number  := blanks [sign] mantissa [exponent] blanks
//   mantissa := digits ["." digits*] | "." digits
//   exponent := ("e" | "E") [sign] digits          (only when allowed)
// Blanks are half-width spaces and tabs; digits are ASCII 0-9 only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace gm {

struct NumberGrammar {
  bool allowExponent = false;
};

// The value of `text`, or nothing when it does not read as a number.
std::optional<double> parseNumber(std::string_view text, NumberGrammar grammar = {});

// The start row and column boxes: a number of the plain grammar, rounded
// half to even. Error 13 when the text is no number, 6 when it does not fit
// 16 bits.
int16_t textToInt16(std::string_view text);

}  // namespace gm
