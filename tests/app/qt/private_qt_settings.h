// Qt's own saved state in a folder of the test's: QFileDialog reads and
// writes the user's QtProject.conf (its columns' widths, the folders
// visited, the sidebar's places), which would carry one test's dialog into
// the next and into the user's own dialogs.
#pragma once

#include <QSettings>
#include <QString>

#include "support/temp_dir.h"

namespace gm::test {

// As a member of a fixture, before any dialog.
class PrivateQtSettings {
 public:
  PrivateQtSettings() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder_.path()));
  }

 private:
  TempDir folder_;
};

}  // namespace gm::test
