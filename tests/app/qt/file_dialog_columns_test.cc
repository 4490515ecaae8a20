// The file dialog's detail view shows its sizes, types and dates whole: Qt
// sizes those columns from English samples ("128.88 GB", "mp3Folder"),
// which cut a four-digit size and the longer type names ("CSV
// ドキュメント"), and keeps the dialog too narrow for wider columns. The
// dialog is shown without a modal loop, on a folder of sparse files with
// fixed dates, and measured once the model has read the folder.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/qt/qt_file_dialog.h"
#include "common/file_dialog.h"
#include "editor/qt/offscreen_app.h"
#include "private_qt_settings.h"
#include "support/temp_dir.h"

namespace gm::qt {
namespace {

enum Column { kName, kSize, kType, kDate };  // QFileSystemModel's

struct SampleFile {
  const char* name;
  qint64 bytes;
};

class FileDialogColumnsTest : public ::testing::Test {
 protected:
  // Types in Japanese, as the user's language gives them (the MIME
  // database follows the default locale; sizes and dates follow the
  // system's, whichever it is).
  FileDialogColumnsTest() { QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan)); }
  ~FileDialogColumnsTest() override { QLocale::setDefault(before_); }

  // Fills `dir` with `files` (and a folder), each modified at a date of
  // two-digit month, day and hour; gives its path.
  static QString folderOf(const test::TempDir& dir, const std::vector<SampleFile>& files) {
    const QString folder = QString::fromStdString(dir.path());
    EXPECT_TRUE(QDir(folder).mkdir("過去分"));
    for (const SampleFile& sample : files) {
      QFile file(folder + "/" + QString::fromUtf8(sample.name));
      EXPECT_TRUE(file.open(QIODevice::NewOnly) && file.resize(sample.bytes) &&
                  file.setFileTime(QDateTime({2025, 12, 28}, {18, 45, 59}), QFileDevice::FileModificationTime))
          << sample.name;
    }
    return folder;
  }

  // The input file's dialog as the presenter asks for it, shown on
  // `folder` and waited for until its model has read the folder.
  std::unique_ptr<OpenFileDialog> showOn(const QString& folder) {
    auto dialog = std::make_unique<OpenFileDialog>(nullptr, buildOpenDialogRequest(0, 0, "", ""));
    auto* model = dialog->findChild<QFileSystemModel*>();
    if (!model) return nullptr;
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog->setDirectory(folder);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get())) return nullptr;
    const bool read = QTest::qWaitFor(
        [&] {
          return std::any_of(loaded.begin(), loaded.end(),
                             [&](const QList<QVariant>& arguments) { return arguments.value(0) == folder; });
        },
        10000);
    return read ? std::move(dialog) : nullptr;
  }

  test::OffscreenApp app;

 private:
  QLocale before_;
};

TEST_F(FileDialogColumnsTest, SizeTypeAndDateColumnsAreAsWideAsTheirTexts) {
  struct Case {
    const char* what;
    std::vector<SampleFile> files;
    // The program's own kinds of file fit at the dialog's first size, the
    // name column beside them; a longer type widens its column when the
    // folder is read, past the view if need be.
    bool wholeInView;
  } const cases[] = {
      {"the program's files",
       {{"顧客一覧.csv", 1'048'565},  // 1023.99 KiB: four digits
        {"受注明細.tsv", 999},
        {"商品マスタ.txt", 10},
        {"顧客一覧.xls", 9'214'976},
        {"顧客一覧.xlsx", 6'083'112}},
       true},
      {"a type of a longer name", {{"発表資料.pptx", 20'480}, {"顧客一覧.csv", 1'048'565}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::PrivateQtSettings settings;  // each case's dialog as the first one
    test::TempDir dir;
    auto dialog = showOn(folderOf(dir, c.files));
    ASSERT_TRUE(dialog) << "the dialog did not read the folder";
    auto* tree = dialog->findChild<QTreeView*>("treeView");
    ASSERT_TRUE(tree);
    ASSERT_TRUE(tree->isVisible()) << "the detail view is the one shown";
    const QAbstractItemView& view = *tree;
    const QHeaderView& header = *tree->header();
    ASSERT_EQ(tree->model()->rowCount(tree->rootIndex()), static_cast<int>(c.files.size()) + 1);

    for (Column column : {kSize, kType, kDate}) {
      SCOPED_TRACE(tree->model()->headerData(column, Qt::Horizontal).toString().toStdString());
      EXPECT_GE(header.sectionSize(column), view.sizeHintForColumn(column)) << "the cells' texts";
      EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column)) << "the column's title";
    }
    if (c.wholeInView) {
      EXPECT_GE(header.sectionSize(kName), view.sizeHintForColumn(kName)) << "the names";
      EXPECT_LE(header.sectionViewportPosition(kDate) + view.sizeHintForColumn(kDate), tree->viewport()->width())
          << "the last column's texts are in view";
      auto* sidebar = dialog->findChild<QListView*>("sidebar");
      ASSERT_TRUE(sidebar);
      EXPECT_GE(sidebar->viewport()->width(), sidebar->sizeHintForColumn(0)) << "the places' names";
    }
  }
}

}  // namespace
}  // namespace gm::qt
