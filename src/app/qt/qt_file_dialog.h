// The system's file-open dialog with Qt: a QFileDialog that shows what the
// request says (the filter pairs in order, the pair selected at the start,
// the title, an existing file or any name in an existing folder, the
// default extension), modal over the request's owner window.
#pragma once

#include <QFileDialog>

#include "common/file_dialog.h"

namespace gm::qt {

// Qt's name filter for one (description, pattern) pair. Qt reads the
// patterns from the last parentheses and hides them, so the user sees the
// description as it stands; Windows patterns translate: "*.*" matches every
// name, ";" separates patterns.
QString nameFilterOf(const std::string& description, const std::string& pattern);

class OpenFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  OpenFileDialog(QWidget* owner, const FileDialogRequest& request);

 public slots:
  // Refuses a name whose folder does not exist, with a warning, and stays
  // open, as the request's path-must-exist flag asks.
  void accept() override;

 private:
  bool pathMustExist_;
};

class QtFileDialog : public FileDialog {
 public:
  std::optional<std::string> show(const FileDialogRequest& request) override;
};

}  // namespace gm::qt
