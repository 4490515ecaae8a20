// A stand-in for the program Windows starts for a .xls file, for the
// desktop walk: a windowless program that appends the file it was asked to
// open to a list, so that the hand-over is seen without a real program
// taking the screen or the focus.
//
//   record_open.exe LIST FILE
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!arguments || count != 3) return 2;
  FILE* list = _wfopen(arguments[1], L"a, ccs=UTF-8");
  if (!list) return 1;
  std::fputws(arguments[2], list);
  std::fputws(L"\n", list);
  std::fclose(list);
  return 0;
}
