#include "cli/console_services.h"

#include <algorithm>

#include "platform/termination.h"

namespace gm::cli {
namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
}

}  // namespace

void ConsoleUi::beginConversion(std::string shownInput, std::string shownOutput,
                                std::vector<std::pair<std::string, std::string>> shownPaths) {
  input_ = std::move(shownInput);
  output_ = std::move(shownOutput);
  // The longer path first, so that a path inside another is not replaced
  // in part.
  std::sort(shownPaths.begin(), shownPaths.end(),
            [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  shownPaths_ = std::move(shownPaths);
}

void ConsoleUi::endConversion(bool failed) {
  progress_.clear();
  if (failed && !held_.empty()) err_ << held_;
  held_.clear();
}

void ConsoleUi::say(const Message& message) { sayText(render(message, language_)); }

void ConsoleUi::sayText(const std::string& text) {
  std::string message = "gridmorph-convert: " + input_ + ": ";
  bool first = true;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    message += (first ? "" : "  ") + line + "\n";
    first = false;
  }
  if (!first) write(message);
}

void ConsoleUi::write(const std::string& text) {
  if (quiet_) {
    held_ += text;
    return;
  }
  progress_.clear();
  err_ << text << std::flush;
}

MsgAnswer ConsoleUi::messageBox(const MessageBoxRequest& request) {
  // Once the user has asked the program to end, the work unwinds quietly:
  // the converter ends with one line of its own.
  if (TerminationWatch::requested()) return request.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
  // The one question is whether to replace the existing workbook: --force
  // says yes without a word, and without it the workbook stays.
  if (request.buttons == MsgButtons::YesNo) {
    if (replaceExisting_) return MsgAnswer::Yes;
    say(Message(MessageId::kExistingWorkbookKept, {output_}));
    return MsgAnswer::No;
  }
  // The converter leaves no workbook open to save by hand: it does not say so.
  std::string text = render(request.message.without(MessageId::kSaveByHand), language_);
  for (const auto& [path, shown] : shownPaths_) replaceAll(text, path, shown);
  sayText(text);
  return MsgAnswer::Ok;
}

}  // namespace gm::cli
