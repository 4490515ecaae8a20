#include "cli/console_language.h"

namespace gm::cli {

Language languageFromEnvironment(const std::function<std::optional<std::string>(const char* name)>& variable) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::optional<std::string> value = variable(name);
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
