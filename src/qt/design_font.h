// The font both windows were laid out for: a 9-point proportional Japanese
// Gothic, the dialog font of the Japanese systems the program was made on.
// The places and sizes in twips assume its metrics, so the windows use it
// rather than the desktop's (often larger) default, which would clip the
// captions. IPA P Gothic stands in where the Windows fonts are missing.
#pragma once

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace gm::qt {

inline QFont designFont() {
  QFont font = QApplication::font();
  font.setFamilies({QString::fromUtf8("MS UI Gothic"), QString::fromUtf8("ＭＳ Ｐゴシック"), "MS PGothic", "IPAPGothic",
                    "IPAGothic", font.family()});
  font.setPointSizeF(9);
  return font;
}

}  // namespace gm::qt
