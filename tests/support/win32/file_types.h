// What the shell knows of a file type, for tests that must not start a
// program: whether one is set to open files of the type.
#pragma once

#include <windows.h>

#include <shlwapi.h>

namespace gm::test {

// True when the shell has an "open" command for `extension` (".xls"). Link
// shlwapi.
inline bool typeHasAProgram(const wchar_t* extension) {
  wchar_t command[1024];
  DWORD size = sizeof command / sizeof command[0];
  return ::AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_COMMAND, extension, L"open", command, &size) == S_OK;
}

}  // namespace gm::test
