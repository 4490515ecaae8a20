// The program's 16 x 16 icon, shared by both windows and the desktop entry
// (packaging/gridmorph.xpm).
#pragma once

#include <QIcon>

namespace gm::qt {

QIcon programIcon();

}  // namespace gm::qt
