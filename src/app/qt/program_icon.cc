/*
 * Turns the compiled-in XPM image into an icon; a QPixmap needs the QGuiApplication to exist
 * first.
 */
#include "app/qt/program_icon.h"

#include <QPixmap>

namespace gm::qt {
namespace {
#include "gridmorph.xpm"
}  // namespace

QIcon programIcon() { return QIcon(QPixmap(gridmorph_xpm)); }

}  // namespace gm::qt
