// UI services for tests: records every message box, pointer change and
// progress report, and answers questions from a script (Yes when the
// script is empty).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/ui_services.h"

namespace gm::test {

class FakeUi : public UiServices {
 public:
  std::vector<MessageBoxRequest> boxes;
  std::vector<int> pointers;
  std::vector<double> progress;
  std::deque<MsgAnswer> answers;

  MsgAnswer messageBox(const MessageBoxRequest& request) override {
    boxes.push_back(request);
    if (request.buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (answers.empty()) return MsgAnswer::Yes;
    MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  void setMousePointer(int code) override { pointers.push_back(code); }
  void showProgress(double share) override { progress.push_back(share); }

  std::vector<std::string> titles() const {
    std::vector<std::string> t;
    for (const auto& b : boxes) t.push_back(b.title);
    return t;
  }
};

}  // namespace gm::test
