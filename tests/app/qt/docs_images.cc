// gridmorph-docs-images: renders the pictures kept in the repository from
// the real widgets, outside the test suite (scripts/screenshots runs it
// under Xvfb):
//   gridmorph-docs-images SCREENSHOT_DIR ICON_DIR
// writes SCREENSHOT_DIR/main-window.png, dlg-edit.png and file-dialog.png
// (each window as the user sees it, sample names filled in; the file dialog
// as 参照... opens it, on a temporary folder of sample files), and the
// launcher icons ICON_DIR/16x16/gridmorph.png and 48x48/gridmorph.png from
// the program's own icon. The windows run with fakes; nothing is converted
// or saved.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QImage>
#include <QPixmap>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "app/fake_main_window.h"
#include "app/frm_main.h"
#include "app/qt/main_window.h"
#include "app/qt/program_icon.h"
#include "app/qt/qt_dialog_host.h"
#include "app/qt/qt_file_dialog.h"
#include "app/qt/qt_translations.h"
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

// Gives the file or folder `path` the modification time `time`.
bool setModified(const QString& path, const QDateTime& time) {
  using namespace std::chrono;
  std::error_code error;
  std::filesystem::last_write_time(QFile::encodeName(path).toStdString(),
                                   file_clock::from_sys(sys_seconds(seconds(time.toSecsSinceEpoch()))), error);
  return !error;
}

// What the program reads and writes, as a user's folder holds it: a
// folder of older files, a large CSV file and the workbooks made from it,
// a TSV and a text file. Fixed sizes and dates, so that the picture comes
// out the same at every run. The large files are sparse.
bool fillSampleFolder(const QString& folder) {
  struct Sample {
    const char* name;
    qint64 bytes;  // negative: a folder
    QDateTime modified;
  } const samples[] = {
      {"過去分", -1, {{2025, 9, 30}, {17, 2}}},
      {"顧客一覧.csv", 15'987'456, {{2025, 11, 28}, {18, 45}}},
      {"顧客一覧.xls", 9'214'976, {{2025, 11, 28}, {18, 47}}},
      {"顧客一覧.xlsx", 6'083'112, {{2025, 11, 28}, {18, 48}}},
      {"受注明細.tsv", 482'133, {{2025, 12, 1}, {9, 5}}},
      {"商品マスタ.txt", 20'480, {{2025, 10, 14}, {13, 20}}},
  };
  bool ok = true;
  for (const Sample& sample : samples) {
    const QString path = folder + "/" + QString::fromUtf8(sample.name);
    QFile file(path);
    ok &= sample.bytes < 0 ? QDir(folder).mkdir(QString::fromUtf8(sample.name))
                           : file.open(QIODevice::NewOnly) && file.resize(sample.bytes);
    file.close();
    ok &= setModified(path, sample.modified);
  }
  return ok;
}

// The file dialog that the presenter asks for, shown on `folder` without
// waiting for the user: takes its picture and gives "cancelled".
class FileDialogPicture : public gm::FileDialog {
 public:
  FileDialogPicture(QString folder, QString picture) : folder_(std::move(folder)), picture_(std::move(picture)) {}

  std::optional<std::string> show(const gm::FileDialogRequest& request) override {
    gm::qt::OpenFileDialog dialog(QWidget::find(static_cast<WId>(request.owner)), request);
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model) return std::nullopt;
    // The folder is read in the background; its texts are known when the
    // model says it is loaded.
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.setDirectory(folder_);
    if (!QTest::qWaitFor([&] {
          return std::any_of(loaded.begin(), loaded.end(),
                             [&](const QList<QVariant>& arguments) { return arguments.value(0) == folder_; });
        })) {
      std::fprintf(stderr, "the file dialog did not read %s\n", qPrintable(folder_));
      return std::nullopt;
    }
    settle(dialog);
    saved = save(dialog.grab(), picture_);
    return std::nullopt;
  }

  bool saved = false;

 private:
  QString folder_, picture_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt's own texts in Japanese, as the program has them.
  gm::qt::QtJapaneseTexts qtJapanese;
  if (gm::qt::loadQtJapaneseTexts(qtJapanese)) QApplication::installTranslator(&qtJapanese);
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
  // The file dialog as a new user sees it, in a home folder of samples:
  // none of Qt's saved dialog state (the columns' widths, the folders
  // visited: QtProject.conf) is read or written.
  QTemporaryDir samples;
  const QString home = samples.filePath("yamada"), sampleFolder = home + "/データ";
  if (!samples.isValid() || !QDir().mkpath(sampleFolder) || !fillSampleFolder(sampleFolder)) {
    std::fprintf(stderr, "cannot make the sample folder for the file dialog\n");
    return 1;
  }
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, samples.path());
  FileDialogPicture fileDialog(sampleFolder, shots + "/file-dialog.png");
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

  qputenv("HOME", QFile::encodeName(home));  // the sidebar's home place
  presenter.cmdRef_Click(0);
  ok &= fileDialog.saved;
  return ok ? 0 : 1;
}
