/*
 * Repainting during busy work is delegated to the message-loop helper.
 */
#include "app/win32/win32_busy_display.h"

#include "win32/message_loop.h"

namespace gm::win32 {

void Win32BusyDisplay::paintWaiting() { dispatchWaitingPaints(); }

}  // namespace gm::win32
