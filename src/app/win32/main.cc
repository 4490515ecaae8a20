// gridmorph.exe: the desktop program on Windows. Builds the platform
// services, the main window and its presenter, then runs start-up as the
// window's Initialize and Load. Load looks at the command line (the text
// after the program's name in GetCommandLineW): a file named there is
// converted without the window ever being shown, and the program ends.
// Otherwise the window opens and the message loop runs until the
// presenter ends the program.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "app/frm_main.h"
#include "app/win32/spreadsheet_objects.h"
#include "app/win32/win32_dialog_host.h"
#include "app/win32/win32_file_dialog.h"
#include "app/win32/win32_main_window.h"
#include "app/win32/win32_program_control.h"
#include "app/win32/win32_ui_services.h"
#include "platform/desktop_opener.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "settings/profile.h"
#include "win32/message_loop.h"

namespace {

// Each window scales itself to its monitor (win32/designed_window.h). The
// application manifest says so as well; where it is missing (a bare
// build), the same is asked for here, before the first window. Looked up
// at run time: Windows before 10 has no such call.
void scaleWindowsPerMonitor() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  auto set = reinterpret_cast<SetContext>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2; refused (and harmless) when
  // the manifest has set the awareness already.
  if (set) set(reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4)));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  scaleWindowsPerMonitor();
  gm::FileSystem& fs = gm::nativeFileSystem();
  gm::NativeProcessInfo process({});  // the command line comes from GetCommandLineW

  gm::win32::Win32MainWindow window;
  gm::win32::Win32UiServices ui;
  ui.setOwner(window.hwnd());

  gm::win32::SpreadsheetObjects spreadsheets({ui, fs, gm::nativeDesktopOpener()});
  std::unique_ptr<gm::settings::ProfileFile> profile = gm::settings::nativeProfileFile(fs, gm::processEnvironment());
  gm::win32::Win32FileDialog fileDialog;
  gm::win32::Win32FieldLengthDialogHost fieldLengthDialog(window.hwnd(), ui);
  gm::win32::Win32ProgramControl program;

  gm::frmMain presenter(window,
                        {ui, fs, process, spreadsheets.factory(), *profile, fileDialog, fieldLengthDialog, program});
  window.attach(presenter);

  presenter.Initialize();
  presenter.Load();
  if (presenter.ended()) return 0;
  window.show(showCommand);
  gm::win32::runMessagesUntil([] { return false; });
  return 0;
}
