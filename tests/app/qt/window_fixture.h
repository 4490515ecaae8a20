// The real Qt main window wired to the real presenter, with fakes for the
// platform services (MainWindowHarness: message boxes answered by FakeUi,
// settings written to a recorder, ending the program recorded). The
// field-length dialog is the real Qt one. The fixture runs the table of
// main_window_cases.h through the Qt driver.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <csignal>
#include <optional>

#include "app/frm_main.h"
#include "app/main_window_cases.h"
#include "app/qt/close_requests.h"
#include "app/qt/main_window.h"
#include "app/qt/qt_dialog_host.h"
#include "editor/qt/dlg_edit_dialog.h"
#include "editor/qt/offscreen_app.h"
#include "support/qt/qt_window_driver.h"

namespace gm::test {

class MainWindowTest : public ::testing::Test, public MainWindowHarness {
 protected:
  MainWindowTest() {
    presenter_.Initialize();
    presenter_.Load();
    window.attach(presenter_);
  }
  ~MainWindowTest() override {
    // The request stays noted after its watch ends; a new watch begins
    // without it.
    if (closeRequests) {
      closeRequests.reset();
      TerminationWatch clean;
    }
  }

  WindowDriver& driver() override { return driver_; }
  MainWindowView& view() override { return window; }
  frmMain& presenter() override { return presenter_; }
  void showWindow() override { showActive(); }
  // SIGTERM, which the program takes for the session's end.
  void endSession() override {
    closeRequests.emplace(window);
    std::raise(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([this] { return presenter_.ended(); }, 2000)) << "SIGTERM ended nothing";
  }

  // Shows the window and waits until it has the keyboard.
  void showActive() {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  OffscreenApp app;
  qt::MainWindow window;
  qt::QtFieldLengthDialogHost dialogHost{window, ui};
  frmMain presenter_{window, fakes.services(ui, nativeFileSystem(), objects, dialogHost)};
  QtWindowDriver driver_{
      {[this]() -> QWidget* { return &window; }, [this]() -> QWidget* { return dialogHost.dialog(); }}};
  std::optional<qt::CloseRequests> closeRequests;
};

}  // namespace gm::test
