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
#include "support/fake_ui.h"
#include "support/recording_automation.h"
#include "support/temp_dir.h"
#include "support/window_driver.h"

namespace gm::test {

// Texts and paths in a case may start with this: the test's own folder.
inline constexpr const char* kFolder = "<folder>/";

// What a case expects. Fields left empty are not looked at, but for
// `boxes`: a case that names none expects that no message box was shown.
struct WindowState {
  std::optional<std::string> focus{};
  // Where each key the case pressed left the keyboard, in order.
  std::vector<std::string> focusTrail{};
  // A control's text or a window's title.
  std::vector<std::pair<std::string, std::string>> texts{};
  // Check boxes and option buttons: 0 clear, 1 ticked or selected, 2 grey.
  std::vector<std::pair<std::string, int>> marks{};
  std::vector<std::string> enabled{}, disabled{};
  std::vector<std::string> tabStops{}, notTabStops{};
  std::optional<std::pair<std::string, Selection>> selection{};
  // Windows by their designs' names: "dlgEdit" is hidden between showings
  // and gone after its close box.
  std::vector<std::string> shown{}, hidden{}, gone{};
  // gFieldLen, with gFieldCount its size.
  std::optional<std::vector<int16_t>> fieldLengths{};
  std::optional<int> programEnds{};
  // The settings saved, "Key=value" in the order written.
  std::optional<std::vector<std::string>> settingsWritten{};
  // The titles of the message boxes shown, in order.
  std::optional<std::vector<std::string>> boxes{};
  std::optional<ConversionOutcome> outcome{};
  // The names in the test's folder.
  std::optional<std::vector<std::string>> folder{};
};

class MainWindowHarness;

// One step of a case, with what it does in words for the failure message.
struct Step {
  std::string what;
  std::function<void(MainWindowHarness&)> take;
};

struct MainWindowCase {
  std::string name;
  std::vector<Step> steps;
  WindowState expected;
};

const std::vector<MainWindowCase>& mainWindowCases();

// The case's name, for the test's and in failure messages.
inline std::string caseName(const ::testing::TestParamInfo<MainWindowCase>& info) { return info.param.name; }
inline void PrintTo(const MainWindowCase& c, std::ostream* out) { *out << c.name; }

class MainWindowHarness {
 public:
  virtual ~MainWindowHarness() = default;

  // The toolkit's part.
  virtual WindowDriver& driver() = 0;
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
  void expectState(const WindowState& state);
  // `text` with a leading kFolder made the folder's path, in the system's form.
  std::string inFolder(const std::string& text) const;

  // Filled by the key steps.
  std::vector<std::string> focusTrail;

  TempDir dir;
  TempDir records;  // the run's record
  FakeUi ui;
  RecordingFactory objects;
  DesktopFakes fakes{dir.path()};

 protected:
  MainWindowHarness();
};

}  // namespace gm::test
