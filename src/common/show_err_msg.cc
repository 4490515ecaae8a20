#include "common/show_err_msg.h"

namespace gm {

Message errorReport(const Error& failure) {
  return Message(MessageId::kErrorReport, {failure.number(), failure.message()});
}

Message errorLine(const Error& failure) {
  return Message(MessageId::kErrorLine, {failure.number(), failure.message()});
}

void ShowErrMsg(UiServices& ui, const std::string& title, const Error& failure) {
  showWarning(ui, title, errorReport(failure));
}

MessageBoxRequest messageBoxOf(Message message, std::string title, MsgIcon icon, MsgButtons buttons,
                               MsgAnswer defaultButton) {
  std::string text = render(message, Language::Japanese);
  return {std::move(text), std::move(title), icon, buttons, defaultButton, std::move(message)};
}

void showWarning(UiServices& ui, const std::string& title, const Message& message) {
  ui.messageBox(messageBoxOf(message, title));
}

}  // namespace gm
