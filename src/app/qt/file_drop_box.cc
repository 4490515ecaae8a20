#include "app/qt/file_drop_box.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace gm::qt {

DroppedFiles droppedFilesOf(const QMimeData& data) {
  DroppedFiles dropped;
  if (!data.hasUrls()) return dropped;
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile())
      dropped.names.emplace_back(QFile::encodeName(url.toLocalFile()).toStdString());
    else
      dropped.names.emplace_back(std::nullopt);
  }
  return dropped;
}

// Every drag is welcome, as the window handles drops itself; what counts
// is decided when the drop arrives.
void FileDropBox::dragEnterEvent(QDragEnterEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void FileDropBox::dragMoveEvent(QDragMoveEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void FileDropBox::dropEvent(QDropEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
  if (onDrop && event->mimeData()) onDrop(droppedFilesOf(*event->mimeData()));
}

}  // namespace gm::qt
