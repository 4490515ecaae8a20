/*
 * Passes a request to end the program on to the message loops.
 */
#include "app/win32/win32_program_control.h"

#include "win32/message_loop.h"

namespace gm::win32 {

void Win32ProgramControl::endProgram() { endMessageLoops(); }

}  // namespace gm::win32
