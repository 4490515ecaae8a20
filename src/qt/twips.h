// Window and control geometry given in twips (1/1440 inch; 15 twips are one
// pixel at 96 dots per inch), scaled by the screen's logical dots per inch
// so that a window keeps its proportions on any screen. Both windows of the
// program place their controls with these.
#pragma once

#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <QtMath>

#include "common/window_design.h"

namespace gm::qt {

// The place of a control: left and top edge within its parent's client area,
// width and height, all in twips.
using TwipsRect = design::TwipsRect;

class TwipsScale {
 public:
  TwipsScale(qreal dpiX, qreal dpiY) : dpiX_(dpiX), dpiY_(dpiY) {}
  // The logical dots per inch of the screen that `widget` is on (the
  // primary screen before it is shown).
  static TwipsScale of(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    return screen ? TwipsScale(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()) : TwipsScale(96, 96);
  }

  int x(int twips) const { return qRound(twips * dpiX_ / 1440.0); }
  int y(int twips) const { return qRound(twips * dpiY_ / 1440.0); }

  // Edges are converted one by one, so that controls that touch in twips
  // still touch in pixels at any scale.
  QRect rect(const TwipsRect& r) const {
    return QRect(QPoint(x(r.left), y(r.top)), QPoint(x(r.left + r.width) - 1, y(r.top + r.height) - 1));
  }
  QSize size(int widthTwips, int heightTwips) const { return QSize(x(widthTwips), y(heightTwips)); }
  QPoint point(int leftTwips, int topTwips) const { return QPoint(x(leftTwips), y(topTwips)); }

 private:
  qreal dpiX_, dpiY_;
};

}  // namespace gm::qt
