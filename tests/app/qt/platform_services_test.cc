// The Qt platform services: message boxes as the requests describe them
// and where they appear, the busy pointer, the file dialog built from a
// ShowOpenDialog request and Qt's own texts in Japanese. Boxes and dialogs
// that must run are ended from a timer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "app/qt/qt_file_dialog.h"
#include "app/qt/qt_translations.h"
#include "app/qt/qt_ui_services.h"
#include "common/file_dialog.h"
#include "editor/qt/offscreen_app.h"
#include "private_qt_settings.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace gm::qt {
namespace {

class PlatformServicesTest : public ::testing::Test {
 protected:
  test::OffscreenApp app;
  test::PrivateQtSettings settings;  // the file dialogs' saved state
};

TEST_F(PlatformServicesTest, MessageBoxShowsTheRequest) {
  MessageBoxRequest question{"ファイル名：/d/a.xls\r\n\r\n続けますか。\r\n", "同じ名前のファイルがあります",
                             MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes};
  auto box = makeMessageBox(question, nullptr);
  EXPECT_EQ(box->windowTitle(), "同じ名前のファイルがあります");
  // Requests use CR LF line ends; the box must get plain line feeds, so each pair becomes one
  // character.
  EXPECT_EQ(box->text(), "ファイル名：/d/a.xls\n\n続けますか。\n");
  // Message texts contain file names. Left to detect the format itself, Qt could read a name that
  // looks like markup as rich text and show it altered.
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->icon(), QMessageBox::Question);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));

  // With icon, buttons and default left out, a request means a warning with a single OK button.
  auto warning = makeMessageBox({"ファイルが見つかりません。", "入力ファイル指定エラー"}, nullptr);
  EXPECT_EQ(warning->icon(), QMessageBox::Warning);
  EXPECT_EQ(warning->standardButtons(), QMessageBox::Ok);
}

// A path on a line of its own stays whole: the box is as wide as its
// longest line where QMessageBox alone would wrap it at half the screen's
// width, between any two Japanese characters.
TEST_F(PlatformServicesTest, ALineThatFitsOnTheScreenIsNotWrapped) {
  QString path = "/home/sato";
  auto box = makeMessageBox({"ブックを保存しましたが、開けませんでした。", "t"}, nullptr);
  const QFontMetrics metrics(box->findChild<QLabel*>("qt_msgbox_label")->font());
  const int screenWidth = QApplication::primaryScreen()->availableGeometry().width();
  while (metrics.horizontalAdvance(path) < screenWidth * 2 / 3) path += "/データ 集計";
  box = makeMessageBox({"ブックを保存しましたが、開けませんでした。\r\n" + path.toStdString() + "\r\n理由", "t"},
                       nullptr);
  box->show();
  QApplication::processEvents();
  const QLabel* label = box->findChild<QLabel*>("qt_msgbox_label");
  EXPECT_GE(label->width(), metrics.horizontalAdvance(path));
  EXPECT_LE(box->width(), screenWidth);
  EXPECT_LE(label->height(), metrics.lineSpacing() * 3 + metrics.leading() + 4) << "wrapped";
  box->hide();
}

// The messages say "[はい]をクリック": the buttons must read so in any
// language, Qt's Japanese translations ("はい(&Y)") included.
TEST_F(PlatformServicesTest, ButtonsAreNamedAsTheMessagesNameThem) {
  QtJapaneseTexts qtJapanese;
  ASSERT_TRUE(loadQtJapaneseTexts(qtJapanese)) << "qt6-translations-l10n is installed by scripts/setup";
  for (bool translated : {false, true}) {
    if (translated) QApplication::installTranslator(&qtJapanese);
    auto question = makeMessageBox({"?", "t", MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes}, nullptr);
    EXPECT_EQ(question->button(QMessageBox::Yes)->text(), "はい") << translated;
    EXPECT_EQ(question->button(QMessageBox::No)->text(), "いいえ") << translated;
    EXPECT_EQ(makeMessageBox({"!", "t"}, nullptr)->button(QMessageBox::Ok)->text(), "OK") << translated;
  }
  QApplication::removeTranslator(&qtJapanese);
}

TEST_F(PlatformServicesTest, MessageBoxGivesThePressedButtonOrKey) {
  QtUiServices ui;
  struct Case {
    std::function<void(QMessageBox&)> press;
    MsgAnswer expected;
  } const cases[] = {
      {[](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, MsgAnswer::No},
      {[](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, MsgAnswer::Yes},
      // Y and N, as with Qt's "&Yes" and "&No".
      {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_N); }, MsgAnswer::No},
      {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Y, Qt::AltModifier); }, MsgAnswer::Yes},
  };
  for (const Case& c : cases) {
    // messageBox() blocks in its own event loop, so the press is queued beforehand and runs once
    // the box is up.
    QTimer::singleShot(0, [&c] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      // Access keys reach the active window only.
      QApplication::setActiveWindow(box);
      // If the box never becomes active the press is skipped, since its key would be lost, and the
      // watchdog ends the box.
      if (QTest::qWaitForWindowActive(box)) c.press(*box);
    });
    // A box the press did not end gets the other answer, so that the case
    // fails instead of waiting.
    QTimer watchdog;
    // The timer belongs to one round of the loop and is destroyed with it, so it cannot fire into
    // the next case's box.
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&c] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        box->button(c.expected == MsgAnswer::Yes ? QMessageBox::No : QMessageBox::Yes)->click();
    });
    watchdog.start(5000);
    // The default answer is No, so the two Yes cases cannot pass by the default alone.
    EXPECT_EQ(ui.messageBox({"?", "t", MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No}), c.expected);
  }
}

// Where the box that `ui` shows stands, taken while it is up.
QRect geometryOfNextBox(QtUiServices& ui) {
  // Stays an empty rectangle if no box comes up, which the caller checks before comparing centres.
  QRect geometry;
  QTimer::singleShot(0, [&geometry] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      geometry = box->frameGeometry();
      box->accept();
    }
  });
  ui.messageBox({"ファイルが見つかりません。", "入力ファイル指定エラー"});
  return geometry;
}

TEST_F(PlatformServicesTest, ABoxIsCentredOnItsShownOwnerElseOnTheScreen) {
  QWidget owner;
  // The area centres on (169, 129), in the upper left, so that centring on the owner can be told
  // from centring on a larger screen.
  owner.setGeometry(20, 30, 300, 200);
  QtUiServices ui;
  ui.setOwner(&owner);
  QPoint screenCentre = QApplication::primaryScreen()->availableGeometry().center();

  // The one-shot run's window is never shown.
  QRect box = geometryOfNextBox(ui);
  ASSERT_FALSE(box.isEmpty());
  // The distance adds both axes, so 2 allows for one pixel of rounding in each direction.
  EXPECT_LE((box.center() - screenCentre).manhattanLength(), 2) << box.x() << "," << box.y();

  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  // The same service object is used again without a new setOwner(), so whether the owner is
  // visible has to be judged for each box, not once when it is set.
  box = geometryOfNextBox(ui);
  EXPECT_LE((box.center() - owner.frameGeometry().center()).manhattanLength(), 2) << box.x() << "," << box.y();
}

TEST_F(PlatformServicesTest, HourglassIsTheApplicationWideWaitCursor) {
  QtUiServices ui;
  // Qt stacks override cursors: two plain pushes would need two pops, and the single normal
  // pointer below would leave a wait cursor behind.
  ui.setMousePointer(kPointerHourglass);
  ui.setMousePointer(kPointerHourglass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  ui.setMousePointer(kPointerNormal);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one normal pointer undoes any number of hourglasses";
}

TEST_F(PlatformServicesTest, FileDialogShowsTheRequest) {
  OpenFileDialog output(nullptr, buildOpenDialogRequest(0, 1,
                                                        std::string("Excelファイル(*.xls)") + '\0' + "*.xls" + '\0' +
                                                            "Excel ブック(*.xlsx)" + '\0' + "*.xlsx",
                                                        ".xls"));
  EXPECT_EQ(output.windowTitle(), "ファイルを開く");
  EXPECT_EQ(output.nameFilters(), (QStringList{"Excelファイル(*.xls) (*.xls)", "Excel ブック(*.xlsx) (*.xlsx)",
                                               "すべてのファイル(*.*) (*)"}));
  EXPECT_EQ(output.selectedNameFilter(), "Excelファイル(*.xls)");
  EXPECT_EQ(output.fileMode(), QFileDialog::AnyFile);
  EXPECT_EQ(output.acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(output.defaultSuffix(), "xls");
  EXPECT_TRUE(output.testOption(QFileDialog::HideNameFilterDetails)) << "the user sees the descriptions only";
  // A name typed without an extension takes the extension of the pair the
  // user selects (the dialog tells by filterSelected).
  emit output.filterSelected(output.nameFilters().at(1));
  EXPECT_EQ(output.defaultSuffix(), "xlsx");
  emit output.filterSelected("すべてのファイル(*.*)");
  EXPECT_EQ(output.defaultSuffix(), "xls");

  OpenFileDialog input(nullptr, buildOpenDialogRequest(0, 0, "", ""));
  EXPECT_EQ(input.nameFilters(), QStringList{"すべてのファイル(*.*) (*)"});
  EXPECT_EQ(input.fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(input.defaultSuffix(), "");

  EXPECT_EQ(nameFilterOf("テキスト", "*.csv;*.txt"), "テキスト (*.csv *.txt)");
}

// Picks `path` in the file dialog that is about to run, once it runs.
void chooseInNextDialog(QString path) {
  // The path is captured by value because this function returns long before the timer runs.
  QTimer::singleShot(0, [path] {
    if (auto* dialog = qobject_cast<OpenFileDialog*>(QApplication::activeModalWidget())) {
      dialog->selectFile(path);
      dialog->accept();
    }
  });
}

TEST_F(PlatformServicesTest, QtsOwnTextsInTheFileDialogAreJapanese) {
  QtJapaneseTexts qtJapanese;
  ASSERT_TRUE(loadQtJapaneseTexts(qtJapanese));
  QApplication::installTranslator(&qtJapanese);
  OpenFileDialog dialog(nullptr, buildOpenDialogRequest(0, 0, "", ""));
  QApplication::removeTranslator(&qtJapanese);
  EXPECT_EQ(dialog.findChild<QLabel*>("fileNameLabel")->text(), "ファイル名(&N):");
  EXPECT_EQ(dialog.findChild<QLabel*>("fileTypeLabel")->text(), "ファイルの種類:");
}

// The type column names a folder as the translations do, though Qt 6 asks
// for the name under another context than the one Debian 12's qtbase_ja
// (made for Qt 5) keeps it under. The dialog's model names it in the
// background, when it reads the folder.
TEST_F(PlatformServicesTest, AFoldersTypeInTheFileDialogIsJapanese) {
  QtJapaneseTexts qtJapanese;
  if (!loadQtJapaneseTexts(qtJapanese))
    GTEST_SKIP() << "no qtbase_ja.qm in " << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
  QApplication::installTranslator(&qtJapanese);
  test::TempDir dir;
  const QString folder = QString::fromStdString(dir.path());
  ASSERT_TRUE(QDir(folder).mkdir("過去分"));
  OpenFileDialog dialog(nullptr, buildOpenDialogRequest(0, 0, "", ""));
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_TRUE(model);
  QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
  dialog.setDirectory(folder);
  const bool read = QTest::qWaitFor(
      [&] {
        return std::any_of(loaded.begin(), loaded.end(), [&](const auto& args) { return args.value(0) == folder; });
      },
      10000);
  const QModelIndex sub = model->index(folder + "/過去分");
  const QString type = model->data(sub.siblingAtColumn(2)).toString();
  QApplication::removeTranslator(&qtJapanese);
  ASSERT_TRUE(read) << "the dialog did not read the folder";
  EXPECT_EQ(type, "フォルダ");
}

TEST_F(PlatformServicesTest, FileDialogGivesTheChosenFullPath) {
  test::TempDir dir;
  std::string existing = dir.write("in.csv", "x");
  QtFileDialog dialogs;
  chooseInNextDialog(QString::fromStdString(existing));
  EXPECT_EQ(dialogs.show(buildOpenDialogRequest(0, 0, "", "")), existing);

  // "new" does not exist and has no extension: the dialog still accepts it and returns new.xls.
  chooseInNextDialog(QString::fromStdString(dir / "new"));
  EXPECT_EQ(dialogs.show(buildOpenDialogRequest(0, 1, std::string("Excelファイル(*.xls)") + '\0' + "*.xls", ".xls")),
            dir / "new.xls")
      << "a new name in an existing folder, with the default extension";
}

TEST_F(PlatformServicesTest, FileDialogRefusesANameInAMissingFolder) {
  test::TempDir dir;
  OpenFileDialog dialog(nullptr, buildOpenDialogRequest(0, 1, "", ""));
  dialog.selectFile(QString::fromStdString(dir / "no-such-folder/new.xls"));
  QString warned;
  // The warning box runs inside accept() below, so its answer is queued first. If no box appears,
  // `warned` stays empty and the check on its text fails.
  QTimer::singleShot(0, [&warned] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      warned = box->text();
      box->accept();
    }
  });
  dialog.accept();
  EXPECT_TRUE(warned.startsWith("フォルダーが見つかりません。")) << warned.toStdString();
  // A refused name must leave the dialog unaccepted, so that the user can correct it.
  EXPECT_NE(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace gm::qt
