#include "settings/profile_number.h"

namespace gm::settings {
namespace {

// The value of `c` as a digit, or 36 (above every base) when it is none.
unsigned digitValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 36;
}

}  // namespace

int32_t readProfileNumber(std::string_view value) {
  size_t i = 0;
  // Unsigned bytes: the lead bytes of CP932 characters are above 0x80 and
  // must not count as control characters.
  auto at = [&](size_t k) { return static_cast<unsigned char>(value[k]); };
  while (i < value.size() && at(i) <= ' ') ++i;

  bool negative = false;
  if (i < value.size() && (at(i) == '+' || at(i) == '-')) {
    negative = at(i) == '-';
    ++i;
  }

  unsigned base = 10;
  if (i + 1 < value.size() && at(i) == '0') {
    switch (at(i + 1)) {
      case 'x': base = 16; break;
      case 'o': base = 8; break;
      case 'b': base = 2; break;
    }
    if (base != 10) i += 2;
  }

  uint32_t total = 0;  // unsigned, so that the wrap modulo 2^32 is defined
  for (; i < value.size(); ++i) {
    unsigned digit = digitValue(at(i));
    if (digit >= base) break;
    total = total * base + digit;
  }
  if (negative) total = 0u - total;
  return static_cast<int32_t>(total);
}

}  // namespace gm::settings
