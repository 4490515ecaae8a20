// What the two halves of the Windows file system (win32/file_system.cc,
// win32/open_files.cc) share.
#pragma once

#include <windows.h>

#include <string>

namespace gm::win32 {

// The errno value for the calling thread's last error (system_errors.h).
int lastErrno();

struct HandleCloser {
  HANDLE h;
  ~HandleCloser() {
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  }
};

// Opens an existing file for reading. Folders cannot be opened as files on
// Windows (the refusal would read as "access denied"): they are told apart
// by their attributes first and give EISDIR. Others may go on writing,
// renaming or removing the file meanwhile, as on POSIX.
HANDLE openForReading(const std::wstring& path, DWORD flags, int& error);

}  // namespace gm::win32
