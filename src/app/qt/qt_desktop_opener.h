// The desktop program's opener for the finished workbook: Qt's
// QDesktopServices, which asks the desktop (its portal, xdg-open, the
// desktop's own launcher) for the file's program. When nothing can open the
// file the user is told so in one line, and open() gives false.
#pragma once

#include <QUrl>
#include <functional>

#include "common/ui_services.h"
#include "platform/desktop_opener.h"

namespace gm::qt {

class QtDesktopOpener : public DesktopOpener {
 public:
  // `openUrl` is QDesktopServices::openUrl unless a test gives another.
  explicit QtDesktopOpener(UiServices& ui, std::function<bool(const QUrl&)> openUrl = {});

  bool open(const std::string& path) override;

 private:
  UiServices& ui_;
  std::function<bool(const QUrl&)> openUrl_;
};

}  // namespace gm::qt
