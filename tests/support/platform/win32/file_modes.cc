// Windows has no permission bits and no named pipes in its file system:
// the C runtime's mask (which only decides the read-only attribute of files
// it creates) stands in for the umask, and its access test for the rest.
#include "support/platform/file_modes.h"

#include <windows.h>

#include <io.h>
#include <sys/stat.h>

#include "platform/win32/wide_text.h"

namespace gm::test {

unsigned fileCreationMask() {
  int mask = ::_umask(0);
  ::_umask(mask);
  return static_cast<unsigned>(mask);
}

unsigned setFileCreationMask(unsigned mask) { return static_cast<unsigned>(::_umask(static_cast<int>(mask))); }

bool makeNamedPipe(const std::string&, unsigned) { return false; }

void hideFile(const std::string& path) {
  std::wstring wide = win32::widen(path);
  DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) ::SetFileAttributesW(wide.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
}

bool canExecute(const std::string& path) { return ::_waccess(win32::widen(path).c_str(), 0) == 0; }

bool canReadAndWrite(const std::string& path) { return ::_waccess(win32::widen(path).c_str(), 6) == 0; }

}  // namespace gm::test
