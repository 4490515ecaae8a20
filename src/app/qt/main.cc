// gridmorph: the desktop program. Builds the platform services, the main
// window and its presenter, then runs start-up as the window's Initialize
// and Load; unless Load ended the program (a file named on the command line
// was converted), the window opens and waits for the user. Without a
// display it says so and exits with 2 before Qt would abort.
#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/frm_main.h"
#include "app/qt/close_requests.h"
#include "app/qt/display_check.h"
#include "app/qt/main_window.h"
#include "app/qt/program_icon.h"
#include "app/qt/qt_dialog_host.h"
#include "app/qt/qt_file_dialog.h"
#include "app/qt/qt_program_control.h"
#include "app/qt/qt_translations.h"
#include "app/qt/qt_ui_services.h"
#include "automation/factory_registry.h"
#include "platform/desktop_opener.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/process.h"

#if GM_WITH_EMBEDDED_EXCEL
#include "engine/embedded_excel.h"
#endif

#include "settings/profile.h"

int main(int argc, char** argv) {
  if (gm::qt::noDisplay(gm::processEnvironment(), {argv + 1, argv + argc})) {
    std::fputs(gm::qt::kNoDisplayMessage, stderr);
    return 2;
  }
  QApplication app(argc, argv);  // takes Qt's own options out of argv
  QApplication::setApplicationName("gridmorph");
  gm::qt::QtJapaneseTexts qtJapanese;
  if (gm::qt::loadQtJapaneseTexts(qtJapanese)) QApplication::installTranslator(&qtJapanese);
  QApplication::setWindowIcon(gm::qt::programIcon());
  // The program ends through the presenter (QueryUnload), not because its
  // last window closed.
  QApplication::setQuitOnLastWindowClosed(false);

  std::vector<std::string> arguments(argv + 1, argv + argc);
  gm::FileSystem& fs = gm::nativeFileSystem();
  gm::NativeProcessInfo process(arguments);

  gm::qt::MainWindow window;
  gm::qt::QtUiServices ui;
  ui.setOwner(&window);

  // xdg-open, whose verdict (no program for the type, say) the engine
  // passes on to the user; Qt's QDesktopServices starts it without
  // waiting and hears none.
  gm::FactoryRegistry objects;
#if GM_WITH_EMBEDDED_EXCEL
  gm::engine::registerEmbeddedExcel(objects, {ui, fs, gm::nativeDesktopOpener()});
#endif

  std::unique_ptr<gm::settings::ProfileFile> profile = gm::settings::nativeProfileFile(fs, gm::processEnvironment());

  gm::qt::QtFileDialog fileDialog;
  gm::qt::QtFieldLengthDialogHost fieldLengthDialog(window, ui);  // after the window: it owns the dialog's parent
  gm::qt::QtProgramControl program;

  gm::frmMain presenter(window, {ui, fs, process, objects, *profile, fileDialog, fieldLengthDialog, program});
  window.attach(presenter);
  gm::qt::CloseRequests closeRequests(window);

  presenter.Initialize();
  presenter.Load();
  if (presenter.ended()) return 0;
  window.show();
  return QApplication::exec();
}
