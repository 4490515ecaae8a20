// The converter's UI services: they write the messages to standard error
// and answer the replace question from --force.
//
// Every message belongs to the conversion of one INPUT and reads
//   gridmorph-convert: FILE: first line
//     further lines
// in the run's language, with the paths of the run's own temporaries shown
// as the user named them ("-" for standard input).
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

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

  // A message of the converter's own.
  void say(const Message& message);

  MsgAnswer messageBox(const MessageBoxRequest& request) override;
  void setMousePointer(int) override {}

 private:
  // `text` (lines separated by LF or CR LF) with the program's and the
  // file's names in front; empty lines left out.
  void sayText(const std::string& text);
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

}  // namespace gm::cli
