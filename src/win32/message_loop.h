// The one user-interface thread's message loop, shared by the main window
// and the modal field-length dialog: each message goes first to its
// designed window's own key handling, then to IsDialogMessageW (Tab and the
// arrow keys, access keys, Enter on a focused button), then to the window.
// Ending the program stops every loop at once, the nested ones included.
#pragma once

#include <windows.h>

#include <functional>

namespace gm::win32 {

// Handles one message taken from the queue.
void dispatchMessage(MSG& msg);

// Takes and handles messages until `done` is true, the program has ended
// or WM_QUIT arrives (which is posted again for the outer loop). Gives
// false when it stopped for the end of the program or WM_QUIT.
bool runMessagesUntil(const std::function<bool()>& done);

// Paints the thread's windows that wait for it, and takes nothing else
// from the queue: long work on this thread (a conversion) calls it to keep
// its windows painted while mouse clicks and keys stay queued for the loop
// that runs once the work is over. Only WM_PAINT is taken; the
// WM_NCPAINT and WM_ERASEBKGND it brings are sent within its handling
// (BeginPaint), as are the messages other threads send (which any
// PeekMessageW delivers, and which tell the system the program still
// answers).
void dispatchWaitingPaints();

// Ending the program: every loop stops before handling another message.
void endMessageLoops();
bool messageLoopsEnded();

// The application-wide mouse pointer: the hourglass while `busy`, shown at
// once and kept over every window of the program until it is cleared.
void setBusyPointer(bool busy);
bool busyPointer();

}  // namespace gm::win32
