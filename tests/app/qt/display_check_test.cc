// The display check before Qt starts: the rule on a table of environments
// and command lines, and the built program run without a display.
#include "app/qt/display_check.h"

#include <gtest/gtest.h>

#include <map>

#include "support/run_process.h"

namespace gm::qt {
namespace {

TEST(NoDisplay, NeitherServerNorAPlatformThatNeedsNone) {
  struct Case {
    std::map<std::string, std::string> env;
    std::vector<std::string> arguments;
    bool noDisplay;
  } const cases[] = {
      {{}, {}, true},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, {}, true},
      {{{"QT_QPA_PLATFORM", "xcb"}}, {"list.csv"}, true},
      {{{"QT_QPA_PLATFORM", "wayland;xcb:nomitshm"}}, {}, true},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, {"-platform", "xcb"}, true},  // the option wins
      {{{"DISPLAY", ":0"}}, {}, false},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, {}, false},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, {}, false},
      {{{"QT_QPA_PLATFORM", "wayland;vnc:size=800x600"}}, {}, false},
      {{}, {"-platform", "minimal"}, false},
      {{}, {"--platform", "offscreen", "list.csv"}, false},
      {{}, {"-display", ":1"}, false},
      {{}, {"-platform"}, true},  // no name after it: Qt ignores it
  };
  for (const Case& c : cases) {
    std::string label;
    for (const auto& [name, value] : c.env) label += name + "=" + value + " ";
    for (const std::string& a : c.arguments) label += a + " ";
    Environment env = [&c](const std::string& name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(noDisplay(env, c.arguments), c.noDisplay) << label;
  }
}

// Without the check Qt would abort (exit 134) with its own message; the
// program exits before Qt starts, so it never reaches a window.
TEST(NoDisplay, TheProgramSaysSoAndExitsWith2) {
  test::ProcessResult r = test::runProcess(
      {"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", GM_DESKTOP_PROGRAM}, 20);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 2) << r.errors;
  EXPECT_EQ(r.errors, "gridmorph: no display: use gridmorph-convert\n");
  EXPECT_EQ(r.output, "");
}

}  // namespace
}  // namespace gm::qt
