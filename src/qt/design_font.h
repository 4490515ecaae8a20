// The designs' fonts as Qt fonts: the dialog font both windows were laid
// out for (design::kDialogFont, which says why), and the fonts the design
// names for single controls.
#pragma once

#include <QApplication>
#include <QFont>
#include <QStringList>

#include "common/window_design.h"

namespace gm::qt {

// The design's faces in their order of preference.
inline QStringList familiesOf(const design::FontDesign& design) {
  QStringList families;
  for (std::string_view face : design.faces) families << QString::fromUtf8(face.data(), qsizetype(face.size()));
  return families;
}

// The application's font with the design's faces before its own family.
inline QFont designFont() {
  QFont font = QApplication::font();
  font.setFamilies(familiesOf(design::kDialogFont) << font.family());
  font.setPointSizeF(design::kDialogFont.points);
  return font;
}

}  // namespace gm::qt
