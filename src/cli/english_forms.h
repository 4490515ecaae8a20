// English words that agree with a count: "1 row was", "2 rows were". The
// English texts write each such word in its plural form; one table holds
// its singular, used when the count is exactly 1.
#pragma once

#include <cstdint>
#include <string_view>

namespace gm::cli {

// `plural` as it agrees with the count written as `count` (digits, as the
// messages give numbers): its singular for "1", itself otherwise. A word
// the table does not hold stays as it is.
std::string_view agreeingWith(std::string_view count, std::string_view plural);
std::string_view agreeingWith(int64_t count, std::string_view plural);

}  // namespace gm::cli
