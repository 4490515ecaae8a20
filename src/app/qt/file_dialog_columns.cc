#include "app/qt/file_dialog_columns.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLayout>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <algorithm>
#include <utility>

namespace gm::qt {
namespace {

// QFileSystemModel's columns.
enum Column { kName, kSize, kType, kDate };

// What a cell of `view` needs to show `text` whole, margins included, as
// the view's delegate measures it.
int cellWidth(const QAbstractItemView& view, const QString& text) {
  QStyleOptionViewItem option;
  option.initFrom(&view);
  option.font = view.font();
  option.fontMetrics = view.fontMetrics();
  option.features |= QStyleOptionViewItem::HasDisplay;
  option.text = text;
  return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width();
}

// The widest sizes, written as the model writes them: the most digits
// before the unit changes, in each unit.
QStringList sizeSamples() {
  const QLocale locale = QLocale::system();
  QStringList texts{locale.formattedDataSize(1023)};
  for (qint64 unit = 1024; unit <= (qint64(1) << 40); unit *= 1024)
    texts << locale.formattedDataSize(1023 * unit + unit * 99 / 100);
  return texts;
}

// The names the system gives the types of what the program reads and
// writes (shared-mime-info's, in the user's language), as the model takes
// them from the MIME database.
QStringList typeSamples() {
  const QMimeDatabase mime;
  QStringList texts;
  for (const char* name : {"text/csv", "text/tab-separated-values", "text/plain", "application/vnd.ms-excel",
                           "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"}) {
    const QMimeType type = mime.mimeTypeForName(QString::fromLatin1(name));
    if (type.isValid()) texts << (type.comment().isEmpty() ? type.name() : type.comment());
  }
  return texts;
}

// A date of two-digit month, day and hour, as the model writes dates.
QStringList dateSamples() {
  return {QLocale::system().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 59)), QLocale::ShortFormat)};
}

void widen(QHeaderView& header, int column, int width) {
  if (header.sectionSize(column) < width) header.resizeSection(column, width);
}

}  // namespace

void fitFileDialogColumns(QFileDialog& dialog) {
  auto* tree = dialog.findChild<QTreeView*>("treeView");
  auto* sidebar = dialog.findChild<QListView*>("sidebar");
  auto* splitter = dialog.findChild<QSplitter*>("splitter");
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (!tree || !sidebar || !splitter || splitter->count() != 2 || !model || !dialog.layout()) return;
  QHeaderView* header = tree->header();

  const std::pair<Column, QStringList> samples[] = {
      {kSize, sizeSamples()}, {kType, typeSamples()}, {kDate, dateSamples()}};
  for (const auto& [column, texts] : samples) {
    int width = header->sectionSizeHint(column);  // the column's title
    for (const QString& text : texts) width = std::max(width, cellWidth(*tree, text));
    widen(*header, column, width);
  }

  // The tree shows every column whole with room for its scroll bar; the
  // sidebar its places' names ("コンピュータ" is cut at Qt's width).
  int treeWidth = 2 * tree->frameWidth() + tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
  for (int column = 0; column < header->count(); ++column)
    if (!header->isSectionHidden(column)) treeWidth += header->sectionSize(column);
  const int sidebarWidth =
      std::max(splitter->sizes().value(0), sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth());
  splitter->setSizes({sidebarWidth, treeWidth});
  const QMargins margins = dialog.layout()->contentsMargins();
  const int width = margins.left() + sidebarWidth + splitter->handleWidth() + treeWidth + margins.right();
  if (dialog.width() < width) dialog.resize(width, dialog.height());

  // A folder's own texts (another type, a larger size) are known once the
  // model has read it, in the background.
  // (QTreeView hides its measure; the item view's is public.)
  QObject::connect(model, &QFileSystemModel::directoryLoaded, tree, [tree] {
    const QAbstractItemView& view = *tree;
    for (Column column : {kSize, kType, kDate}) widen(*tree->header(), column, view.sizeHintForColumn(column));
  });
}

}  // namespace gm::qt
