#include "platform/standard_streams.h"

#include <windows.h>

#include "base/file_error.h"
#include "platform/termination.h"
#include "platform/win32/system_errors.h"

namespace gm {

namespace {

bool isConsole(DWORD stream) {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(stream), &mode) != 0;
}

}  // namespace

bool standardErrorIsTerminal() { return isConsole(STD_ERROR_HANDLE); }

bool standardOutputIsTerminal() { return isConsole(STD_OUTPUT_HANDLE); }

void failWritesToBrokenPipes() {}

size_t readStandardInput(char* buffer, size_t capacity) {
  // A read that waits cannot be interrupted here, so the wait is done in
  // short steps that look at the termination requests in between: a pipe
  // is read once it holds something (or its writer is gone), a console
  // once it has input. A file is always ready.
  constexpr DWORD kStepMilliseconds = 100;
  HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  const DWORD type = ::GetFileType(input);
  const DWORD asked = capacity > 0x40000000 ? 0x40000000 : static_cast<DWORD>(capacity);
  for (;;) {
    TerminationWatch::stopIfRequested();
    if (type == FILE_TYPE_PIPE) {
      DWORD available = 0;
      if (!::PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr)) {
        if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;  // the writer closed it: the end
        throw FileError::ofReading(win32::errnoFromSystemError(::GetLastError()), "standard input");
      }
      if (available == 0) {
        ::Sleep(kStepMilliseconds);
        continue;
      }
    } else if (type == FILE_TYPE_CHAR && ::WaitForSingleObject(input, kStepMilliseconds) == WAIT_TIMEOUT) {
      continue;
    }
    DWORD n = 0;
    if (::ReadFile(input, buffer, asked, &n, nullptr)) return n;
    DWORD error = ::GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    if (error == ERROR_OPERATION_ABORTED) continue;  // Ctrl-C in the console: the request is looked at
    throw FileError::ofReading(win32::errnoFromSystemError(error), "standard input");
  }
}

}  // namespace gm
