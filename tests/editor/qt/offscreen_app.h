// The one QApplication of a widget test executable, on the offscreen
// platform whatever the environment says, so that no test opens a window
// on a real display. Created at first use, not at start-up, so that test
// discovery runs without a platform.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QString>
#include <ostream>

// Failure messages show QStrings as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace gm::test {

inline QApplication& offscreenApp() {
  static int argc = 1;
  static char name[] = "gridmorph-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// The width a control needs to show its caption whole: a push button's
// text with a little padding (its size hint has a style minimum instead),
// any other control's size hint.
inline int captionWidth(const QWidget& control) {
  if (auto* button = qobject_cast<const QPushButton*>(&control))
    return button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&')) + 8;
  return control.sizeHint().width();
}

// As a first member of a fixture: the application exists before any widget.
struct OffscreenApp {
  OffscreenApp() { offscreenApp(); }
};

}  // namespace gm::test
