// A stand-in for the program Windows starts for a .xls file, for the
// desktop walk: a windowless program that appends the file it was asked to
// open to a list, so that the hand-over is seen without a real program
// taking the screen or the focus.
//
//   record_open.exe LIST FILE
#include <windows.h>

#include <shellapi.h>

#include <cstdio>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!arguments || count != 3) return 2;
  // One line per file, in UTF-8 with LF.
  char line[4096];
  int bytes = ::WideCharToMultiByte(CP_UTF8, 0, arguments[2], -1, line, sizeof line - 1, nullptr, nullptr);
  if (bytes <= 0) return 1;
  line[bytes - 1] = '\n';
  FILE* list = _wfopen(arguments[1], L"ab");
  if (!list) return 1;
  std::fwrite(line, 1, static_cast<size_t>(bytes), list);
  std::fclose(list);
  return 0;
}
