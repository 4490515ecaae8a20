// The controls of another program's window, for a test that looks at a
// screenshot of it: each shown control's class, style, check state,
// rectangle (in pixels from the window's top left corner, as the
// screenshot has them) and text, one a line, tab-separated, in UTF-8:
//
//   window_controls.exe TITLE_PART
//   Button	50010001	0	418	353	75	23	インストール(&I)
//
// The window is the first shown top-level one whose title holds
// TITLE_PART. Exit 1 when there is none. Only what any program may ask of
// another's windows is used (no font, no memory of the other program).
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string utf8(const wchar_t* text) {
  int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(bytes > 0 ? bytes - 1 : 0, '\0');
  if (bytes > 1) ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), bytes, nullptr, nullptr);
  return out;
}

struct Search {
  const wchar_t* titlePart;
  HWND found = nullptr;
};

BOOL CALLBACK findTopLevel(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  wchar_t title[512] = {};
  ::GetWindowTextW(window, title, 512);
  if (!::IsWindowVisible(window) || !std::wcsstr(title, search->titlePart)) return TRUE;
  search->found = window;
  return FALSE;
}

BOOL CALLBACK printControl(HWND control, LPARAM context) {
  if (!::IsWindowVisible(control)) return TRUE;
  RECT window = *reinterpret_cast<const RECT*>(context), r;
  ::GetWindowRect(control, &r);
  wchar_t type[64] = {}, text[1024] = {};
  ::GetClassNameW(control, type, 64);
  ::GetWindowTextW(control, text, 1024);
  // New lines in a text would start a new record.
  for (wchar_t* c = text; *c; ++c)
    if (*c == L'\r' || *c == L'\n' || *c == L'\t') *c = L' ';
  LRESULT checked = ::SendMessageW(control, BM_GETCHECK, 0, 0);
  std::printf("%s\t%08lx\t%d\t%ld\t%ld\t%ld\t%ld\t%s\n", utf8(type).c_str(),
              static_cast<unsigned long>(::GetWindowLongW(control, GWL_STYLE)),
              std::wcscmp(type, L"Button") == 0 ? static_cast<int>(checked) : 0, r.left - window.left,
              r.top - window.top, r.right - r.left, r.bottom - r.top, utf8(text).c_str());
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: window_controls TITLE_PART\n", stderr);
    return 2;
  }
  Search search{argv[1]};
  ::EnumWindows(findTopLevel, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return 1;
  RECT window;
  ::GetWindowRect(search.found, &window);
  ::EnumChildWindows(search.found, printControl, reinterpret_cast<LPARAM>(&window));
  return 0;
}
