// The one language of everything the converter prints: Japanese when the
// user's locale for messages is Japanese, English otherwise. The locale
// variables are looked at in the order POSIX gives them: LC_ALL, then
// LC_MESSAGES, then LANG; the first that is set and not empty decides.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/message.h"

namespace gm::cli {

// `variable` gives an environment variable's value, or nothing when it is
// not set.
Language languageFromEnvironment(const std::function<std::optional<std::string>(const char* name)>& variable);

}  // namespace gm::cli
