// The converter's stand-ins for the window: a view that holds the options
// as control values, and UI services that write messages to standard error
// and answer the replace question from --force.
#pragma once

#include <ostream>
#include <string>

#include "app/main_window_view.h"
#include "common/ui_services.h"

namespace gm::cli {

class ConsoleUi : public UiServices {
 public:
  ConsoleUi(std::ostream& err, bool answerYes) : err_(err), answerYes_(answerYes) {}
  MsgAnswer messageBox(const MessageBoxRequest& request) override;
  void setMousePointer(int) override {}
  bool declined() const { return declined_; }

 private:
  std::ostream& err_;
  bool answerYes_;
  bool declined_ = false;
};

class ConsoleView : public MainWindowView {
 public:
  std::string files[2];
  int format = 0;  // optType index
  int16_t checks[3] = {1, 1, 1};
  std::string row = "0", col = "0";

  std::string caption() override { return {}; }
  void setCaption(const std::string&) override {}
  std::string fileText(int i) override { return files[i]; }
  void setFileText(int i, const std::string& t) override { files[i] = t; }
  void selectFileText(int, int, int) override {}
  void focusFileBox(int) override {}
  bool optTypeSelected(int i) override { return format == i; }
  void selectOptType(int i) override { format = i; }
  void setEditButtonEnabled(bool) override {}
  uintptr_t handle() override { return 0; }
  void close() override {}
  int16_t checkState(settings::CheckSetting b) override { return checks[static_cast<int>(b)]; }
  bool setCheckState(settings::CheckSetting b, int16_t s) override {
    checks[static_cast<int>(b)] = s;
    return true;
  }
  std::string text(settings::TextSetting b) override { return b == settings::TextSetting::Row ? row : col; }
  void setText(settings::TextSetting b, const std::string& t) override {
    (b == settings::TextSetting::Row ? row : col) = t;
  }
};

}  // namespace gm::cli
