// gridmorph-docs-images: renders the pictures kept in the repository from
// the real widgets, outside the test suite (scripts/screenshots runs it
// under Xvfb):
//   gridmorph-docs-images SCREENSHOT_DIR ICON_DIR
// writes SCREENSHOT_DIR/main-window.png and dlg-edit.png (each window as
// the user sees it, sample names filled in), and the launcher icons
// ICON_DIR/16x16/gridmorph.png and 48x48/gridmorph.png from the program's
// own icon. The windows run with fakes; nothing is converted or saved.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <cstdio>

#include "app/fake_main_window.h"
#include "app/frm_main.h"
#include "app/qt/main_window.h"
#include "app/qt/program_icon.h"
#include "app/qt/qt_dialog_host.h"
#include "editor/qt/dlg_edit_dialog.h"
#include "support/fake_ui.h"
#include "support/recording_automation.h"

namespace {

bool save(const QPixmap& picture, const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  if (picture.save(path, "PNG")) {
    std::printf("wrote %s (%dx%d)\n", qPrintable(path), picture.width(), picture.height());
    return true;
  }
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

// Lets the window system map and paint the window before it is grabbed.
void settle(QWidget& widget) {
  widget.show();
  widget.activateWindow();
  (void)QTest::qWaitForWindowExposed(&widget);
  QTest::qWait(200);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SCREENSHOT_DIR ICON_DIR\n", argv[0]);
    return 2;
  }
  const QString shots = QString::fromLocal8Bit(argv[1]);
  const QString icons = QString::fromLocal8Bit(argv[2]);
  bool ok = true;

  const QImage icon = gm::qt::programIcon().pixmap(16, 16).toImage();
  ok &= save(QPixmap::fromImage(icon), icons + "/16x16/gridmorph.png");
  ok &= save(QPixmap::fromImage(icon.scaled(48, 48, Qt::IgnoreAspectRatio, Qt::FastTransformation)),
             icons + "/48x48/gridmorph.png");

  gm::qt::MainWindow window;
  gm::test::FakeUi ui;
  gm::test::FakeProcess process;
  gm::test::RecordingFactory objects;
  gm::test::FakeProfile profile;
  gm::test::FakeFileDialog fileDialog;
  gm::qt::QtFieldLengthDialogHost dialogHost(window, ui);
  gm::test::FakeProgram program;
  gm::frmMain presenter(window,
                        {ui, gm::nativeFileSystem(), process, objects, profile, fileDialog, dialogHost, program});
  window.attach(presenter);
  presenter.Initialize();
  presenter.Load();

  presenter.txtFile_OLEDragDrop(0, {{std::string("/home/yamada/データ/顧客一覧.csv")}});
  window.optType(2)->click();
  settle(window);
  ok &= save(window.grab(), shots + "/main-window.png");

  gm::qt::DlgEditDialog* dialog = dialogHost.dialog();
  dialog->txtLen()->setPlainText(" 4\n10\n 5\n 2\n");
  settle(*dialog);
  ok &= save(dialog->grab(), shots + "/dlg-edit.png");
  return ok ? 0 : 1;
}
