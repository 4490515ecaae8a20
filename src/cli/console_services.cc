#include "cli/console_services.h"

#include "platform/termination.h"

namespace gm::cli {

MsgAnswer ConsoleUi::messageBox(const MessageBoxRequest& request) {
  // Once the user has asked the program to end, the work unwinds quietly:
  // the converter ends with one line of its own.
  if (TerminationWatch::requested()) return request.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
  std::string text;
  for (char c : request.text)
    if (c != '\r') text += c;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  err_ << "[" << request.title << "] " << text << "\n";
  if (request.buttons == MsgButtons::Ok) return MsgAnswer::Ok;
  MsgAnswer answer = answerYes_ ? MsgAnswer::Yes : MsgAnswer::No;
  if (answer == MsgAnswer::No) declined_ = true;
  err_ << (answerYes_ ? "-> yes (--force)\n" : "-> no (use --force to replace it)\n");
  return answer;
}

}  // namespace gm::cli
