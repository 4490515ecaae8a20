// Fakes for driving the main window's presenter: a view that holds the
// controls' values in fields, and recorders for the program's services.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/frm_main.h"
#include "settings/profile.h"

namespace gm::test {

// Lets a test run the presenter without a window, a dialog or a settings file. The test sets
// public fields, calls the presenter, then reads the fields back. Counters and lists keep growing
// until the test resets them, so a reused fake still holds earlier calls.
class FakeMainWindowView : public MainWindowView {
 public:
  std::string captionText = "テキスト ⇒ Excel 整形";
  std::string files[2];
  int selectedType = 0;
  int16_t checks[3] = {1, 1, 1};
  std::string row = "0", col = "0";
  bool editEnabled = false;
  int focused = -1;
  int selStart = -1, selLength = -1;
  int closeRequests = 0;

  std::string caption() override { return captionText; }
  void setCaption(const std::string& c) override { captionText = c; }
  std::string fileText(int i) override { return files[i]; }
  void setFileText(int i, const std::string& t) override { files[i] = t; }
  // The box index is dropped; only `focusFileBox` records one.
  void selectFileText(int, int start, int length) override { selStart = start, selLength = length; }
  void focusFileBox(int i) override { focused = i; }
  bool optTypeSelected(int i) override { return selectedType == i; }
  void selectOptType(int i) override { selectedType = i; }
  void setEditButtonEnabled(bool e) override { editEnabled = e; }
  uintptr_t handle() override { return 0x1234; }
  // Closes nothing, so the test must call `QueryUnload` itself.
  void close() override { ++closeRequests; }

  int16_t checkState(settings::CheckSetting b) override { return checks[static_cast<int>(b)]; }
  bool setCheckState(settings::CheckSetting b, int16_t s) override {
    // A state outside 0 to 2 leaves the old value: 3 returns false and stores nothing.
    if (s < 0 || s > 2) return false;
    checks[static_cast<int>(b)] = s;
    return true;
  }
  // Any setting other than `Row` reaches `col`, here and in `setText`.
  std::string text(settings::TextSetting b) override { return b == settings::TextSetting::Row ? row : col; }
  void setText(settings::TextSetting b, const std::string& t) override {
    (b == settings::TextSetting::Row ? row : col) = t;
  }
};

class FakeProcess : public ProcessInfo {
 public:
  std::string folder = "/opt/gridmorph";
  std::string line;
  std::string programFolder() override { return folder; }
  std::string commandLine() override { return line; }
};

class FakeProfile : public settings::ProfileFile {
 public:
  std::vector<std::string> writes;
  // Gives back the caller's default, so values recorded by `writeString` are never read back.
  int32_t getInt(const std::string&, const std::string&, int32_t d, const std::string&) override { return d; }
  void writeString(const std::string&, const std::string& key, const std::string& value, const std::string&) override {
    // Section and file name are dropped: key "Row" with value "7" becomes "Row=7".
    writes.push_back(key + "=" + value);
  }
};

class FakeFileDialog : public FileDialog {
 public:
  std::vector<FileDialogRequest> requests;
  std::optional<std::string> answer;
  std::optional<std::string> show(const FileDialogRequest& r) override {
    requests.push_back(r);
    // The answer is not used up: it serves every later call until changed, and nullopt means
    // cancel.
    return answer;
  }
};

class FakeDialogHost : public FieldLengthDialogHost {
 public:
  int loads = 0, shows = 0;
  void load() override { ++loads; }
  void showModal() override { ++shows; }
};

class FakeProgram : public ProgramControl {
 public:
  int ends = 0;
  // Returns to the caller, so the code after it still runs.
  void endProgram() override { ++ends; }
};

}  // namespace gm::test
