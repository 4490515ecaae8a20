/*
 * Answers questions about processes and the machine through Win32 calls, passing wide text on in
 * narrow form. Program arguments are split from the process's raw command line after the program
 * name, not taken from main(). A failed system call yields a fallback such as ".", empty text,
 * false or one core.
 */
#include "platform/process.h"

#include <windows.h>

#include <algorithm>
#include <bit>

#include "platform/command_line.h"
#include "platform/win32/wide_text.h"

namespace gm {
namespace {

// The folder part of a Windows path, without the final separator (but "C:\"
// for a drive's root).
std::wstring folderPart(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return L".";
  // For "C:\gm.exe" the slash is at 2 and "C:\" is kept, since "C:" alone would mean the current
  // folder of that drive.
  if (slash == 2 && path[1] == L':') return path.substr(0, 3);
  return path.substr(0, slash);
}

std::string commandLineText() { return win32::narrow(::GetCommandLineW()); }

}  // namespace

std::string NativeProcessInfo::programFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return ".";
    // On success n leaves out the terminating null and so stays below the buffer size; a cut name
    // returns the full size.
    if (n < path.size()) {
      path.resize(n);
      return win32::narrow(folderPart(path));
    }
    path.resize(path.size() * 2);  // the name was cut: a longer buffer
  }
}

std::string NativeProcessInfo::commandLine() { return std::string(textAfterProgramName(commandLineText())); }

std::vector<std::string> programArguments(int, char**) {
  return splitCommandLine(textAfterProgramName(commandLineText()));
}

std::string currentFolder() {
  DWORD n = ::GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return ".";
  std::wstring folder(n, L'\0');
  n = ::GetCurrentDirectoryW(n, folder.data());
  // The first call's count included the terminating null, this one's does not, so a folder that
  // fits gives a smaller n. A larger n means the folder changed to a longer one in between.
  if (n == 0 || n >= folder.size()) return ".";
  folder.resize(n);
  return win32::narrow(folder);
}

unsigned currentProcessId() { return static_cast<unsigned>(::GetCurrentProcessId()); }

std::string machineName() {
  wchar_t name[256];
  DWORD size = 256;
  return ::GetComputerNameExW(ComputerNameDnsHostname, name, &size) ? win32::narrow(std::wstring_view(name, size))
                                                                    : std::string();
}

bool processRunning(unsigned processId) {
  if (processId == 0) return false;
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  // Another user's process may not be asked about, but it runs.
  if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  // An ended process can still be opened while a handle to it is held somewhere, so the exit code
  // decides.
  bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  ::CloseHandle(process);
  return running;
}

bool moreThanOneCore() {
  // The thread's own cores when Windows tells them, else the process's.
  GROUP_AFFINITY group{};
  if (::GetThreadGroupAffinity(::GetCurrentThread(), &group)) return std::popcount(group.Mask) > 1;
  DWORD_PTR processMask = 0, systemMask = 0;
  if (!::GetProcessAffinityMask(::GetCurrentProcess(), &processMask, &systemMask)) return false;
  return std::popcount(processMask) > 1;
}

// Each set bit of the mask is one core: 0xB gives 3, and an empty mask still gives 1.
unsigned usableCores() {
  GROUP_AFFINITY group{};
  if (::GetThreadGroupAffinity(::GetCurrentThread(), &group))
    return static_cast<unsigned>(std::max(std::popcount(group.Mask), 1));
  DWORD_PTR processMask = 0, systemMask = 0;
  if (!::GetProcessAffinityMask(::GetCurrentProcess(), &processMask, &systemMask)) return 1;
  return static_cast<unsigned>(std::max(std::popcount(processMask), 1));
}

}  // namespace gm
