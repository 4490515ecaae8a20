/*
 * Finds windows and controls by object name, sends them the events a user's input would cause, and
 * reads their state back. Names are looked up afresh at each call, so windows may come and go in
 * between. Keys take no name: they go wherever the keyboard is at that moment, so a test sets the
 * focus first. Lookups through get report a missing name as a failure that does not stop the test,
 * so callers still check for null.
 */
#include "support/qt/qt_window_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

namespace gm::test {
namespace {

// Shift+Tab is a key of its own in Qt, Key_Backtab, and the keypad's Enter is Key_Enter, not
// Key_Return; press adds the modifiers that go with them.
Qt::Key qtKey(Key key) {
  switch (key) {
    case Key::Tab: return Qt::Key_Tab;
    case Key::ShiftTab: return Qt::Key_Backtab;
    case Key::Up: return Qt::Key_Up;
    case Key::Down: return Qt::Key_Down;
    case Key::Return: return Qt::Key_Return;
    case Key::KeypadEnter: return Qt::Key_Enter;
    case Key::Escape: return Qt::Key_Escape;
  }
  return Qt::Key_unknown;
}

}  // namespace

// Both events are handled before sendEvent returns, so `data` need only live as long as this call.
// A refused enter fails the test, but the drop is still sent.
void dropOn(QWidget& target, QMimeData& data) {
  const QPoint at = target.rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &enter);
  EXPECT_TRUE(enter.isAccepted()) << target.objectName().toStdString() << " takes drops";
  QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &dropped);
}

// Windows are searched in the order given, a window's own name before its descendants' at any
// depth, so the first match wins when two windows share a control name.
QWidget* QtWindowDriver::find(const std::string& name) const {
  const QString wanted = QString::fromStdString(name);
  for (const auto& window : windows_) {
    QWidget* root = window();
    if (!root) continue;
    if (root->objectName() == wanted) return root;
    if (auto* control = root->findChild<QWidget*>(wanted)) return control;
  }
  return nullptr;
}

QWidget* QtWindowDriver::get(const std::string& name) const {
  QWidget* widget = find(name);
  if (!widget) ADD_FAILURE() << "no window or control named " << name;
  return widget;
}

// With no focused control, a modal window comes before the active one, since it blocks input to
// the others.
QWidget* QtWindowDriver::keyTarget() const {
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

void QtWindowDriver::focus(const std::string& control) {
  if (QWidget* widget = get(control)) widget->setFocus();
}

void QtWindowDriver::press(Key key) {
  QWidget* target = keyTarget();
  if (!target) return ADD_FAILURE() << "no window has the keyboard";
  const Qt::KeyboardModifiers modifiers = key == Key::ShiftTab      ? Qt::ShiftModifier
                                          : key == Key::KeypadEnter ? Qt::KeypadModifier
                                                                    : Qt::NoModifier;
  QTest::keyClick(target, qtKey(key), modifiers);
}

void QtWindowDriver::type(const std::string& text) {
  for (QChar c : QString::fromStdString(text)) {
    // Asked for at each character, since handling one may move the focus or close the window.
    QWidget* target = keyTarget();
    if (!target) return ADD_FAILURE() << "no window has the keyboard";
    if (c == '\n')
      QTest::keyClick(target, Qt::Key_Return);
    else
      QTest::keyClicks(target, QString(c));
  }
}

void QtWindowDriver::pressAccessKey(char letter) {
  QWidget* target = keyTarget();
  if (!target) return ADD_FAILURE() << "no window has the keyboard";
  // Qt numbers Key_A to Key_Z in a row: 'S' becomes 's', 18 past 'a', and Key_A + 18 is Key_S.
  // Only the letters a to z fit.
  const auto key = static_cast<Qt::Key>(Qt::Key_A + (QChar(letter).toLower().unicode() - 'a'));
  QTest::keyClick(target, key, Qt::AltModifier);
  // The shortcut animates the button's click: pressed now, clicked once its
  // timer runs.
  const bool released = QTest::qWaitFor(
      [this] {
        for (const auto& window : windows_)
          if (QWidget* root = window())
            for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
              if (button->isDown()) return false;
        return true;
      },
      2000);
  EXPECT_TRUE(released) << "the access key's button stayed pressed";
}

void QtWindowDriver::click(const std::string& control) {
  if (QWidget* widget = get(control)) QTest::mouseClick(widget, Qt::LeftButton);
}

void QtWindowDriver::drop(const std::string& control, const std::vector<std::string>& paths) {
  QWidget* target = get(control);
  if (!target) return;
  QList<QUrl> urls;
  for (const std::string& path : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
  QMimeData data;
  data.setUrls(urls);
  dropOn(*target, data);
}

void QtWindowDriver::closeBox(const std::string& window) {
  if (QWidget* widget = get(window)) widget->close();
}

// `open` is expected to block in the modal's event loop, where both timers fire. `inside` has to
// end the showing, or the watchdog does so five seconds after the start and fails the test. The
// result is false when `open` returned before the window was seen as the active modal.
bool QtWindowDriver::whileModal(const std::string& window, const std::function<void()>& open,
                                const std::function<void()>& inside) {
  bool ran = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // Uses find, not get, which would fail the test at ticks before the window exists.
    if (!modal || modal != find(window) || !modal->isVisible()) return;
    // Stopped first: `inside` may run the event loop itself, as pressAccessKey does, and another
    // tick would start it again.
    poll.stop();
    ran = true;
    inside();
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ADD_FAILURE() << "the modal showing was left open; the watchdog hides it";
      modal->hide();
    }
  });
  poll.start();
  watchdog.start(5000);
  open();
  return ran;
}

// The active window stands in when no control has the focus. Focus outside the driver's windows
// gives an empty string.
std::string QtWindowDriver::focused() {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) focus = QApplication::activeWindow();
  for (const auto& window : windows_)
    if (QWidget* root = window(); root && focus && (focus == root || root->isAncestorOf(focus)))
      return focus->objectName().toStdString();
  return {};
}

// Line breaks in a QTextEdit come back as a Win32 edit control holds them: "a\nb" reads as
// "a\r\nb". A control of a kind not listed gives an empty string without failing the test.
std::string QtWindowDriver::text(const std::string& name) {
  QWidget* widget = get(name);
  if (!widget) return {};
  QString text;
  if (widget->isWindow())
    text = widget->windowTitle();
  else if (auto* line = qobject_cast<QLineEdit*>(widget))
    text = line->text();
  else if (auto* box = qobject_cast<QTextEdit*>(widget))
    text = box->toPlainText().replace('\n', "\r\n");
  else if (auto* button = qobject_cast<QAbstractButton*>(widget))
    text = button->text();
  else if (auto* label = qobject_cast<QLabel*>(widget))
    text = label->text();
  else if (auto* frame = qobject_cast<QGroupBox*>(widget))
    text = frame->title();
  return text.toStdString();
}

bool QtWindowDriver::exists(const std::string& name) { return find(name) != nullptr; }

bool QtWindowDriver::shown(const std::string& name) {
  QWidget* widget = get(name);
  return widget && widget->isVisible();
}

bool QtWindowDriver::enabled(const std::string& name) {
  QWidget* widget = get(name);
  return widget && widget->isEnabled();
}

int QtWindowDriver::mark(const std::string& control) {
  // A null widget passes through both casts as null, so a missing control gives -1 with get's
  // failure alone.
  QWidget* widget = get(control);
  if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    switch (box->checkState()) {
      case Qt::Unchecked: return 0;
      case Qt::Checked: return 1;
      case Qt::PartiallyChecked: return 2;
    }
  }
  if (auto* option = qobject_cast<QRadioButton*>(widget)) return option->isChecked() ? 1 : 0;
  if (widget) ADD_FAILURE() << control << " has no mark";
  return -1;
}

bool QtWindowDriver::tabStop(const std::string& control) {
  QWidget* widget = get(control);
  return widget && (widget->focusPolicy() & Qt::TabFocus);
}

Selection QtWindowDriver::selection(const std::string& control) {
  QWidget* widget = get(control);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    // selectionStart() is -1 with nothing selected, so the cursor gives an empty range instead: at
    // 3, {3, 3}.
    if (!line->hasSelectedText()) return {line->cursorPosition(), line->cursorPosition()};
    return {line->selectionStart(), line->selectionEnd()};
  }
  if (auto* box = qobject_cast<QTextEdit*>(widget))
    return {box->textCursor().selectionStart(), box->textCursor().selectionEnd()};
  if (widget) ADD_FAILURE() << control << " holds no text";
  return {};
}

}  // namespace gm::test
