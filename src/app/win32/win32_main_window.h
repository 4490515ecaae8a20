// frmMain as a Win32 window, made from the main window's design
// (app/main_window_design.h): it implements the presenter's view and hands
// each event to the presenter, which decides. The two file boxes take
// files dropped from Explorer; every close request (the close box, Alt+F4,
// cmdExit, the session ending) runs QueryUnload once and never destroys
// the window: the presenter ends the program.
#pragma once

#include <windows.h>

#include <string>

#include "app/frm_main.h"
#include "app/main_window_view.h"
#include "win32/designed_window.h"

namespace gm::win32 {

class Win32MainWindow : public DesignedWindow, public MainWindowView {
 public:
  // Created hidden. `dpi` 0 takes the monitor's scale.
  explicit Win32MainWindow(unsigned dpi = 0);
  ~Win32MainWindow() override;

  // The presenter that receives the window's events; set once, before the
  // window is shown.
  void attach(frmMain& presenter) { presenter_ = &presenter; }

  // MainWindowView
  std::string caption() override;
  void setCaption(const std::string& caption) override;
  std::string fileText(int index) override;
  void setFileText(int index, const std::string& text) override;
  void selectFileText(int index, int start, int length) override;
  void focusFileBox(int index) override;
  bool optTypeSelected(int index) override;
  void selectOptType(int index) override;
  void setEditButtonEnabled(bool enabled) override;
  uintptr_t handle() override;
  void close() override;
  int16_t checkState(settings::CheckSetting box) override;
  bool setCheckState(settings::CheckSetting box, int16_t state) override;
  std::string text(settings::TextSetting box) override;
  void setText(settings::TextSetting box, const std::string& text) override;

  // Shows the window with the focus in txtFile(0).
  void show(int showCommand);

  // The controls by index, for tests.
  HWND txtFile(int index) const;
  HWND optType(int index) const;
  HWND checkBox(settings::CheckSetting box) const;

 protected:
  void onCommand(std::string_view control, int notification) override;
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static LRESULT CALLBACK fileBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR index,
                                      DWORD_PTR self);
  HWND textBox(settings::TextSetting box) const;

  frmMain* presenter_ = nullptr;
};

// A control's whole text, in UTF-8.
std::string windowText(HWND hwnd);

}  // namespace gm::win32
