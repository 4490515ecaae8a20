// What the program asks of the user interface: modal message boxes with
// their answer, the application-wide mouse pointer and the progress of long
// work. The Qt window, the Win32 window, the console converter and the
// tests' fakes each implement it.
#pragma once

#include <string>

#include "base/message.h"

namespace gm {

enum class MsgIcon { None, Exclamation, Question, Information, Critical };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

struct MessageBoxRequest {
  std::string text;  // the message as the desktop shows it, in Japanese; lines separated by CR LF
  std::string title;
  MsgIcon icon = MsgIcon::Exclamation;
  MsgButtons buttons = MsgButtons::Ok;
  MsgAnswer defaultButton = MsgAnswer::Ok;
  Message message = Message();  // what the text says, for a front end that speaks the user's language
};

// The box that shows `message`.
MessageBoxRequest messageBoxOf(Message message, std::string title, MsgIcon icon = MsgIcon::Exclamation,
                               MsgButtons buttons = MsgButtons::Ok, MsgAnswer defaultButton = MsgAnswer::Ok);

// Pointer codes as the window system numbers them.
inline constexpr int kPointerNormal = 0;
inline constexpr int kPointerHourglass = 11;

class UiServices {
 public:
  virtual ~UiServices() = default;
  // Shows the box and returns once the user has closed it.
  virtual MsgAnswer messageBox(const MessageBoxRequest& request) = 0;
  virtual void setMousePointer(int pointerCode) = 0;
  // Long work on this thread (a conversion, while the pointer is the
  // hourglass) has done `share` of what it does, 0 to 1. It is called from
  // the work's safe points, often and on the work's thread
  // (common/progress.h): a window's services keep their windows painted,
  // taking no input, and show the share where the system shows one. It
  // must be cheap when called often, and must not take the user's input:
  // the work is still on the stack.
  virtual void showProgress(double share) { (void)share; }
};

// An exclamation warning with only an OK button.
void showWarning(UiServices& ui, const std::string& title, const Message& message);

}  // namespace gm
