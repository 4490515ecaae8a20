// A main-window presenter wired to fakes, over a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include "app/frm_main.h"
#include "common/globals.h"
#include "fake_main_window.h"
#include "platform/run_record.h"
#include "support/desktop_fakes.h"
#include "support/fake_ui.h"
#include "support/faulty_file_system.h"
#include "support/recording_automation.h"
#include "support/temp_dir.h"

namespace gm::test {

class PresenterTest : public ::testing::Test {
 protected:
  PresenterTest() {
    gFieldLen.clear();
    gFieldCount = 0;
    // The run's record in a folder of the test's own: tests that run at the
    // same time must not clean up after each other.
    RunRecord::ofThisRun().keepIn(records.path());
  }

  // The trace line of the export's OpenText call, or empty when it did not run.
  std::string openTextCall() {
    for (const auto& line : objects.script->trace)
      if (line.rfind("call Workbooks.OpenText", 0) == 0) return line;
    return {};
  }

  // The whole OpenText call the export makes for `workingCopy`; `formatArgs` are
  // the arguments between the file name and the field list.
  static std::string openTextOf(const std::string& workingCopy, const std::string& formatArgs) {
    return "call Workbooks.OpenText(FileName=Text(\"" + workingCopy + "\"), " + formatArgs + ", FieldInfo=Array[256])";
  }
  static constexpr const char* kCommaArgs =
      "DataType=Int16(1), TextQualifier=Int16(1), Comma=Bool(true), Tab=Bool(false)";
  static constexpr const char* kTabArgs =
      "DataType=Int16(1), TextQualifier=Int16(1), Comma=Bool(false), Tab=Bool(true)";
  static constexpr const char* kFixedArgs =
      "DataType=Int16(2), TextQualifier=Int16(1), Comma=Bool(false), Tab=Bool(false)";

  TempDir dir;
  TempDir records;  // the run's record
  FakeMainWindowView view;
  FakeUi ui;
  FaultyFileSystem fs;
  RecordingFactory objects;
  DesktopFakes fakes{dir.path()};  // the program's folder is the test's
  frmMain presenter{view, fakes.services(ui, fs, objects)};
};

}  // namespace gm::test
