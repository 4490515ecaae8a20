// The one language of everything the converter prints: Japanese when the
// user's locale for messages is Japanese, English otherwise. The locale
// variables are looked at in the order POSIX gives them: LC_ALL, then
// LC_MESSAGES, then LANG; the first that is set and not empty decides.
#pragma once

#include "platform/environment.h"

namespace gm::cli {

enum class Language { English, Japanese };

Language languageFromEnvironment(const Environment& env);

// The text for the language: `japanese` or `english`.
inline const char* inLanguage(Language language, const char* japanese, const char* english) {
  return language == Language::Japanese ? japanese : english;
}

}  // namespace gm::cli
