// The one language of everything the converter prints: Japanese when the
// user's locale for messages is Japanese, English otherwise. The locale
// variables are looked at in the order POSIX gives them: LC_ALL, then
// LC_MESSAGES, then LANG; the first that is set and not empty decides.
#pragma once

#include "platform/environment.h"

#include "base/message.h"

namespace gm::cli {

Language languageFromEnvironment(const Environment& env);

}  // namespace gm::cli
