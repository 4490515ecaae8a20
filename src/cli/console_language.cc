#include "cli/console_language.h"

namespace gm::cli {

Language languageFromEnvironment(const Environment& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::optional<std::string> value = env(name);
    if (!value || value->empty()) continue;
    // "ja", "ja_JP.UTF-8", "ja_JP@..."; "C", "POSIX" and every other
    // language are English.
    bool japanese = value->rfind("ja", 0) == 0 &&
                    (value->size() == 2 || (*value)[2] == '_' || (*value)[2] == '.' || (*value)[2] == '@');
    return japanese ? Language::Japanese : Language::English;
  }
  return Language::English;
}

}  // namespace gm::cli
