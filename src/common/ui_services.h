// What the program asks of the user interface: modal message boxes with
// their answer, and the application-wide mouse pointer. The Qt window, the
// console converter and the tests' fakes each implement it.
#pragma once

#include <string>

namespace gm {

enum class MsgIcon { None, Exclamation, Question, Information, Critical };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

struct MessageBoxRequest {
  std::string text;  // lines separated by CR LF
  std::string title;
  MsgIcon icon = MsgIcon::Exclamation;
  MsgButtons buttons = MsgButtons::Ok;
  MsgAnswer defaultButton = MsgAnswer::Ok;
};

// Pointer codes as the window system numbers them.
inline constexpr int kPointerNormal = 0;
inline constexpr int kPointerHourglass = 11;

class UiServices {
 public:
  virtual ~UiServices() = default;
  // Shows the box and returns once the user has closed it.
  virtual MsgAnswer messageBox(const MessageBoxRequest& request) = 0;
  virtual void setMousePointer(int pointerCode) = 0;
};

// An exclamation warning with only an OK button.
void showWarning(UiServices& ui, const std::string& title, const std::string& text);

}  // namespace gm
