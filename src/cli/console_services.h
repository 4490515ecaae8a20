// The converter's stand-ins for the window: a view that holds the options
// as control values, and UI services that write the messages to standard
// error and answer the replace question from --force.
//
// Every message belongs to the conversion of one INPUT and reads
//   gridmorph-convert: FILE: first line
//     further lines
// in the run's language (system_text.h), with the paths of the run's own
// temporaries shown as the user named them ("-" for standard input).
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window_view.h"
#include "cli/console_language.h"
#include "cli/progress_line.h"
#include "common/ui_services.h"

namespace gm::cli {

class ConsoleUi : public UiServices {
 public:
  // `replaceExisting` answers the replace question (--force); `quiet` (-q)
  // holds a conversion's messages back and writes them only when it fails.
  // The progress line is taken off before a message is written.
  ConsoleUi(std::ostream& err, Language language, bool replaceExisting, bool quiet, ProgressLine& progress)
      : err_(err), language_(language), replaceExisting_(replaceExisting), quiet_(quiet), progress_(progress) {}

  // The messages that follow are about the conversion of `shownInput` into
  // `shownOutput`; in them each `path` of `shownPaths` reads as its shown
  // name.
  void beginConversion(std::string shownInput, std::string shownOutput,
                       std::vector<std::pair<std::string, std::string>> shownPaths = {});
  // The conversion has ended; with `failed`, what a quiet run held back is
  // written now.
  void endConversion(bool failed);

  // A message of the converter's own, already in the run's language.
  void say(const std::string& text);

  MsgAnswer messageBox(const MessageBoxRequest& request) override;
  void setMousePointer(int) override {}

 private:
  void write(const std::string& text);

  std::ostream& err_;
  Language language_;
  bool replaceExisting_;
  bool quiet_;
  ProgressLine& progress_;
  std::string input_, output_;
  std::vector<std::pair<std::string, std::string>> shownPaths_;
  std::string held_;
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
