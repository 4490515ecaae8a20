// The one error report: a warning box that shows the failure's number and
// description under a title that names the operation that failed.
//   エラー (<number>)\r\n<description>
#pragma once

#include <string>

#include "base/error.h"
#include "common/ui_services.h"

namespace gm {

Message errorReport(const Error& failure);
// The same on one line: エラー (<number>) <description>
Message errorLine(const Error& failure);

void ShowErrMsg(UiServices& ui, const std::string& title, const Error& failure);

}  // namespace gm
