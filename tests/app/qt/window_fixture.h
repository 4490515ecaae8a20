// The real Qt main window wired to the real presenter, with fakes for the
// platform services: message boxes answered by FakeUi, settings written to
// a recorder, ending the program recorded. The field-length dialog is the
// real Qt one.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "app/fake_main_window.h"
#include "app/frm_main.h"
#include "app/qt/main_window.h"
#include "app/qt/qt_dialog_host.h"
#include "common/globals.h"
#include "editor/qt/offscreen_app.h"
#include "support/fake_ui.h"
#include "support/recording_automation.h"
#include "support/temp_dir.h"

namespace gm::test {

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    process.folder = dir.path();
    presenter.Initialize();
    presenter.Load();
    window.attach(presenter);
  }

  // Shows the window and waits until it has the keyboard.
  void showActive() {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // Runs `act` once the next modal loop runs (the dialog's), with a
  // watchdog that ends any modal showing that `act` failed to end.
  static void whenModal(std::function<void()> act) {
    QTimer::singleShot(0, act);
    QTimer::singleShot(5000, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->hide();
    });
  }

  OffscreenApp app;
  TempDir dir;
  qt::MainWindow window;
  FakeUi ui;
  FakeProcess process;
  RecordingFactory objects;
  FakeProfile profile;
  FakeFileDialog fileDialog;
  qt::QtFieldLengthDialogHost dialogHost{window, ui};
  FakeProgram program;
  frmMain presenter{window, {ui, nativeFileSystem(), process, objects, profile, fileDialog, dialogHost, program}};
};

}  // namespace gm::test
