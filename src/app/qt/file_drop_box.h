// A file-name box that takes drops: what was dropped is handed on as a
// list of full local paths (an entry that is not a local file stays
// empty; a text drop gives an empty list), and the box itself never
// inserts dropped text.
#pragma once

#include <QLineEdit>
#include <functional>

#include "app/frm_main.h"

class QMimeData;

namespace gm::qt {

// The dropped list as the main window's presenter takes it.
DroppedFiles droppedFilesOf(const QMimeData& data);

class FileDropBox : public QLineEdit {
 public:
  explicit FileDropBox(QWidget* parent) : QLineEdit(parent) {}

  std::function<void(const DroppedFiles&)> onDrop;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace gm::qt
