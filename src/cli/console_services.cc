#include "cli/console_services.h"

#include "export/text_to_excel.h"
#include "platform/termination.h"

namespace gm::cli {

MsgAnswer ConsoleUi::messageBox(const MessageBoxRequest& request) {
  // Once the user has asked the program to end, the work unwinds quietly:
  // the converter ends with one line of its own.
  if (TerminationWatch::requested()) return request.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
  std::string text;
  for (char c : request.text)
    if (c != '\r') text += c;
  // The converter leaves no workbook open to save by hand: it does not say so.
  const std::string byHand = std::string(kSaveByHandLine) + "\n";
  if (size_t at = text.find(byHand); at != std::string::npos) text.erase(at, byHand.size());
  while (!text.empty() && text.back() == '\n') text.pop_back();
  err_ << "[" << request.title << "] " << text << "\n";
  if (request.buttons == MsgButtons::Ok) return MsgAnswer::Ok;
  MsgAnswer answer = answerYes_ ? MsgAnswer::Yes : MsgAnswer::No;
  if (answer == MsgAnswer::No) declined_ = true;
  err_ << (answerYes_ ? "-> yes (--force)\n" : "-> no (use --force to replace it)\n");
  return answer;
}

}  // namespace gm::cli
