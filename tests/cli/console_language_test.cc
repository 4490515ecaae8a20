/*
 * Checks how the console's language is picked from the locale variables, with a map standing in
 * for the process environment so that the machine's own settings cannot change the outcome.
 */
#include "cli/console_language.h"

#include <gtest/gtest.h>

#include <map>

namespace gm::cli {
namespace {

TEST(ConsoleLanguage, TheFirstSetLocaleVariableDecides) {
  using Env = std::map<std::string, std::string>;
  // LC_ALL goes before LC_MESSAGES, and that before LANG; the first one not empty settles it, even
  // when it is C and a later one is Japanese. The language code must be exactly ja, so jam gives
  // English.
  struct Case {
    Env env;
    Language language;
  } cases[] = {
      {{}, Language::English},
      {{{"LANG", "ja_JP.UTF-8"}}, Language::Japanese},
      {{{"LANG", "ja"}}, Language::Japanese},
      {{{"LANG", "ja_JP@x"}}, Language::Japanese},
      {{{"LANG", "C"}}, Language::English},
      {{{"LANG", "jam"}}, Language::English},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, Language::Japanese},
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "C"}}, Language::English},
      {{{"LC_ALL", "C"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, Language::English},
      {{{"LC_ALL", "ja_JP.eucJP"}, {"LANG", "C"}}, Language::Japanese},
      // An empty variable counts as not set.
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ja_JP.UTF-8"}}, Language::Japanese},
  };
  for (const Case& c : cases) {
    // A variable missing from the map is reported as nullopt, which keeps it distinct from one set
    // to an empty text.
    Language language = languageFromEnvironment([&](const std::string& name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      return it == c.env.end() ? std::nullopt : std::optional(it->second);
    });
    std::string label;
    for (const auto& [name, value] : c.env) label += name + "=" + value + " ";
    EXPECT_EQ(language, c.language) << label;
  }
}

}  // namespace
}  // namespace gm::cli
