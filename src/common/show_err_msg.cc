/*
 * Formats a failure as text and shows it in a modal warning box.
 */
#include "common/show_err_msg.h"

namespace gm {

std::string errorReportText(const Error& failure) {
  return "エラー (" + std::to_string(failure.number()) + ")\r\n" + failure.description();
}

void ShowErrMsg(UiServices& ui, const std::string& title, const Error& failure) {
  showWarning(ui, title, errorReportText(failure));
}

void showWarning(UiServices& ui, const std::string& title, const std::string& text) {
  // Ok is the only button, so the answer is dropped.
  ui.messageBox({text, title, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok});
}

}  // namespace gm
