// One table of the main window's behaviours, run on the Qt window
// (tests/app/qt) and on the Win32 one (tests/app/win32) through each
// toolkit's WindowDriver. Each case starts from a window just shown as the
// program shows it, wired to the real presenter and the real field-length
// dialog, takes its steps as the user (or the presenter) takes them, and
// ends in the state it expects: what the window shows and what the
// presenter's services were asked.
//
// A toolkit's fixture derives from MainWindowHarness, makes its window,
// dialog host and presenter over the harness's fakes, and runs the table:
//
//   TEST_P(QtMainWindowCase, Holds) { runCase(GetParam()); }
//   INSTANTIATE_TEST_SUITE_P(Table, QtMainWindowCase, ::testing::ValuesIn(mainWindowCases()), caseName);
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/conversion.h"
#include "app/frm_main.h"
#include "support/desktop_fakes.h"
#include "support/recording_automation.h"
#include "support/temp_dir.h"
#include "support/window_cases.h"

namespace gm::test {

// Texts and paths in a case may start with this: the test's own folder.
inline constexpr const char* kFolder = "<folder>/";

// What a case expects of the presenter's services; fields left empty are
// not looked at.
struct PresenterEffects {
  std::optional<int> programEnds{};
  // The settings saved, "Key=value" in the order written.
  std::optional<std::vector<std::string>> settingsWritten{};
  std::optional<ConversionOutcome> outcome{};
  // The names in the test's folder.
  std::optional<std::vector<std::string>> folder{};
};

struct MainWindowCase {
  std::string name;
  std::vector<Step> steps;
  WindowState expected;
  PresenterEffects effects = {};
};

const std::vector<MainWindowCase>& mainWindowCases();

// The case's name, for the test's and in failure messages.
inline std::string caseName(const ::testing::TestParamInfo<MainWindowCase>& info) { return info.param.name; }
inline void PrintTo(const MainWindowCase& c, std::ostream* out) { *out << c.name; }

class MainWindowHarness : public CaseHarness {
 public:
  // The window as its presenter sees it.
  virtual MainWindowView& view() = 0;
  virtual frmMain& presenter() = 0;
  // Shows the window as the program does at start-up and waits until it
  // has the keyboard.
  virtual void showWindow() = 0;
  // The session asks the program to end, in the toolkit's way.
  virtual void endSession() = 0;

  // Shows the window, takes the case's steps and checks where they ended.
  void runCase(const MainWindowCase& c);
  // A leading kFolder made the folder's path, in the system's form.
  std::string resolve(const std::string& text) const override;

  TempDir dir;
  TempDir records;  // the run's record
  RecordingFactory objects;
  DesktopFakes fakes{dir.path()};

 protected:
  MainWindowHarness();
};

}  // namespace gm::test
