// One table of the field-length dialog's behaviours, run on the Qt dialog
// (tests/editor/qt) and on the Win32 one (tests/editor/win32) through each
// toolkit's WindowDriver. Each case shows the dialog modally, as the main
// window does, over a list of one field of 9; takes its steps while it
// shows; ends a showing they leave open; and looks at what the showing
// gave and left.
//
//   TEST_P(QtDlgEditCase, Holds) { runCase(GetParam()); }
//   INSTANTIATE_TEST_SUITE_P(Table, QtDlgEditCase, ::testing::ValuesIn(dlgEditCases()), caseName);
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/window_cases.h"

namespace gm::test {

struct DlgEditCase {
  std::string name;
  std::vector<Step> steps;
  WindowState expected;
  // What the showing gave: true when a close request ended it.
  bool closedByRequest = false;
  // The list's text as dlgEdit reads it, once the showing is over.
  std::optional<std::string> lengthText = {};
};

const std::vector<DlgEditCase>& dlgEditCases();

// The case's name, for the test's and in failure messages.
inline std::string caseName(const ::testing::TestParamInfo<DlgEditCase>& info) { return info.param.name; }
inline void PrintTo(const DlgEditCase& c, std::ostream* out) { *out << c.name; }

class DlgEditHarness : public CaseHarness {
 public:
  // The toolkit's dialog.
  virtual bool showModal() = 0;
  virtual void hideDialog() = 0;
  virtual std::string lengthText() = 0;

  void runCase(const DlgEditCase& c);

 protected:
  DlgEditHarness();
};

}  // namespace gm::test
