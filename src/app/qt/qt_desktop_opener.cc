#include "app/qt/qt_desktop_opener.h"

#include <QDesktopServices>
#include <QFile>

namespace gm::qt {
namespace {

const char* const kTitle = "Excelファイル表示";
const char* const kNothingOpensIt = "このファイルを開くプログラムが見つかりません：";

}  // namespace

QtDesktopOpener::QtDesktopOpener(UiServices& ui, std::function<bool(const QUrl&)> openUrl)
    : ui_(ui),
      openUrl_(openUrl ? std::move(openUrl) : [](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

bool QtDesktopOpener::open(const std::string& path) {
  // The path's bytes are the file system's: decoded as Qt decodes file names.
  QString name = QFile::decodeName(QByteArray::fromStdString(path));
  if (openUrl_(QUrl::fromLocalFile(name))) return true;
  showWarning(ui_, kTitle, kNothingOpensIt + name.toStdString());
  return false;
}

}  // namespace gm::qt
