/*
 * Picks the singular or plural of an English word by looking the plural up in a small fixed table.
 */
#include "cli/english_forms.h"

namespace gm::cli {
namespace {

struct Forms {
  std::string_view plural, singular;
};

constexpr Forms kForms[] = {
    {"rows", "row"}, {"values", "value"}, {"bytes", "byte"}, {"characters", "character"},
    {"were", "was"}, {"are", "is"},       {"their", "its"},
};

}  // namespace

// The result views either the static table or the caller's own `plural`, so it must not outlive
// that text.
std::string_view agreeingWith(std::string_view count, std::string_view plural) {
  if (count != "1") return plural;
  for (const Forms& f : kForms)
    if (f.plural == plural) return f.singular;
  return plural;
}

std::string_view agreeingWith(int64_t count, std::string_view plural) {
  return count == 1 ? agreeingWith("1", plural) : plural;
}

}  // namespace gm::cli
