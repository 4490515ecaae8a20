// A main window for driving its presenter: a view that holds the controls'
// values in fields. The recorders for the program's services are in
// support/desktop_fakes.h.
#pragma once

#include <string>

#include "app/frm_main.h"
#include "support/desktop_fakes.h"

namespace gm::test {

// Setters store into public fields and getters read them back, so a test can preset what the
// presenter will read and afterwards inspect what it changed. No setter calls back into the
// presenter.
class FakeMainWindowView : public MainWindowView {
 public:
  std::string captionText = "テキスト ⇒ Excel 整形";
  std::string files[2];
  int selectedType = 0;
  int16_t checks[3] = {1, 1, 1};
  std::string row = "0", col = "0";
  bool editEnabled = false;
  // -1 until the presenter first asks for focus.
  int focused = -1;
  int selStart = -1, selLength = -1;
  int closeRequests = 0;

  std::string caption() override { return captionText; }
  void setCaption(const std::string& c) override { captionText = c; }
  std::string fileText(int i) override { return files[i]; }
  void setFileText(int i, const std::string& t) override { files[i] = t; }
  // Keeps the last range but not which box it was for.
  void selectFileText(int, int start, int length) override { selStart = start, selLength = length; }
  void focusFileBox(int i) override { focused = i; }
  bool optTypeSelected(int i) override { return selectedType == i; }
  void selectOptType(int i) override { selectedType = i; }
  void setEditButtonEnabled(bool e) override { editEnabled = e; }
  uintptr_t handle() override { return 0x1234; }
  // Only counts, so a test can tell one request from two.
  void close() override { ++closeRequests; }

  int16_t checkState(settings::CheckSetting b) override { return checks[static_cast<int>(b)]; }
  bool setCheckState(settings::CheckSetting b, int16_t s) override {
    // States 0 to 2 are stored; -1 or 3 returns false and leaves the old value in place.
    if (s < 0 || s > 2) return false;
    checks[static_cast<int>(b)] = s;
    return true;
  }
  // Whatever setting is not Row is taken as the column, here and in setText.
  std::string text(settings::TextSetting b) override { return b == settings::TextSetting::Row ? row : col; }
  void setText(settings::TextSetting b, const std::string& t) override {
    (b == settings::TextSetting::Row ? row : col) = t;
  }
};

}  // namespace gm::test
