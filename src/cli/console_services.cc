#include "cli/console_services.h"

namespace gm::cli {

MsgAnswer ConsoleUi::messageBox(const MessageBoxRequest& request) {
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
