#include "app/qt/qt_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include "app/qt/file_dialog_columns.h"
#include "base/message.h"

namespace gm::qt {

QString nameFilterOf(const std::string& description, const std::string& pattern) {
  QStringList patterns;
  for (const QString& one : QString::fromStdString(pattern).split(';', Qt::SkipEmptyParts)) {
    QString trimmed = one.trimmed();
    patterns << (trimmed == "*.*" ? QString("*") : trimmed);
  }
  return QString::fromStdString(description) + " (" + patterns.join(' ') + ")";
}

OpenFileDialog::OpenFileDialog(QWidget* owner, const FileDialogRequest& request)
    : QFileDialog(owner), pathMustExist_(request.flags & kOfnPathMustExist) {
  // Qt's own dialog, so that every part of the request is honoured the same
  // way on every desktop.
  setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
  fitFileDialogColumns(*this);
  setWindowTitle(QString::fromStdString(request.title));
  setAcceptMode(QFileDialog::AcceptOpen);
  setFileMode(request.fileMustExist() ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  QStringList filters;
  for (const auto& [description, pattern] : request.filters) filters << nameFilterOf(description, pattern);
  setNameFilters(filters);
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
    selectNameFilter(filters.at(request.filterIndex - 1));
  QString suffix = QString::fromStdString(request.defaultExtension);
  if (suffix.startsWith('.')) suffix.remove(0, 1);
  setDefaultSuffix(suffix);
  // A name typed without an extension takes the one of the pair selected
  // (Excel ブック(*.xlsx): "xlsx"), as Windows' dialog gives it; a pair of
  // several patterns or of every name gives the request's default.
  // (Qt names the selected filter with or without its patterns.)
  QStringList descriptions, suffixes;
  for (const auto& [description, pattern] : request.filters) {
    QString p = QString::fromStdString(pattern);
    bool single = p.startsWith("*.") && p.size() > 2 && !p.contains(';') && p.lastIndexOf('*') == 0 && p != "*.*";
    descriptions << QString::fromStdString(description);
    suffixes << (single ? p.mid(2) : suffix);
  }
  connect(this, &QFileDialog::filterSelected, this, [this, filters, descriptions, suffixes](const QString& filter) {
    qsizetype i = filters.indexOf(filter);
    if (i < 0) i = descriptions.indexOf(filter);
    if (i >= 0) setDefaultSuffix(suffixes.at(i));
  });
}

void OpenFileDialog::accept() {
  const QStringList chosen = selectedFiles();
  if (pathMustExist_ && !chosen.isEmpty()) {
    QFileInfo info(chosen.first());
    if (!info.isDir() && !info.dir().exists()) {
      const std::string folder = QDir::toNativeSeparators(info.path()).toStdString();
      QMessageBox::warning(
          this, windowTitle(),
          QString::fromStdString(gm::render(Message(MessageId::kDialogFolderNotFound, {folder}), Language::Japanese)));
      return;
    }
  }
  QFileDialog::accept();
}

std::optional<std::string> QtFileDialog::show(const FileDialogRequest& request) {
  OpenFileDialog dialog(QWidget::find(static_cast<WId>(request.owner)), request);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return QFile::encodeName(QDir::cleanPath(chosen.first())).toStdString();
}

}  // namespace gm::qt
