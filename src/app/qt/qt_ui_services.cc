#include "app/qt/qt_ui_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QThread>
#include <algorithm>

#include "platform/termination.h"

namespace gm::qt {
namespace {

QMessageBox::Icon iconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Critical: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// The buttons' texts whatever the system's language: the messages name them
// ("[はい]をクリック"). Y and N still press Yes and No, as with Qt's own
// "&Yes" and "&No".
struct ButtonText {
  QMessageBox::StandardButton button;
  const char* text;
  Qt::Key accessKey;  // Key_unknown: none
};
const ButtonText kButtonTexts[] = {
    {QMessageBox::Yes, "はい", Qt::Key_Y},
    {QMessageBox::No, "いいえ", Qt::Key_N},
    {QMessageBox::Ok, "OK", Qt::Key_unknown},
};

void nameButtons(QMessageBox& box) {
  for (const ButtonText& b : kButtonTexts) {
    QAbstractButton* button = box.button(b.button);
    if (!button) continue;
    button->setText(QString::fromUtf8(b.text));
    // After the text, which sets the access key its "&" names (none here).
    if (b.accessKey != Qt::Key_unknown) button->setShortcut(QKeySequence(Qt::ALT | b.accessKey));
  }
}

QMessageBox::StandardButton buttonOf(MsgAnswer answer) {
  switch (answer) {
    case MsgAnswer::Ok: return QMessageBox::Ok;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

// QMessageBox wraps its text at half the screen's width (500 pixels at
// most), anywhere between Japanese characters: a path that stands on a line
// of its own breaks inside a name. As Windows' message box does, the box
// is made as wide as its longest line instead, and wraps only lines that
// would not fit on the screen. (A spacer across the whole grid sets the
// width; the label takes what the icon leaves.)
void widenForLongestLine(QMessageBox& box, const QString& text) {
  auto* label = box.findChild<QLabel*>("qt_msgbox_label");
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!label || !grid) return;
  const QFontMetrics metrics(label->font());
  int longest = 0;
  for (const QString& line : text.split('\n')) longest = std::max(longest, metrics.horizontalAdvance(line));
  auto* icon = box.findChild<QLabel*>("qt_msgboxex_icon_label");
  const int beside = (icon ? icon->sizeHint().width() : 0) + 2 * std::max(grid->horizontalSpacing(), 0) +
                     label->contentsMargins().left() + label->contentsMargins().right() + label->margin() * 2 +
                     label->indent();
  QScreen* screen = box.screen() ? box.screen() : QApplication::primaryScreen();
  const int room = screen ? screen->availableGeometry().width() * 9 / 10 : 1000;
  // The grid's own spacing around the label is not public: a little to spare.
  const int width = std::min(longest + beside + 16, room);
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const MessageBoxRequest& request, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setWindowTitle(QString::fromStdString(request.title));
  QString text = QString::fromStdString(request.text);
  text.replace("\r\n", "\n");
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  box->setIcon(iconOf(request.icon));
  if (request.buttons == MsgButtons::YesNo) {
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(buttonOf(request.defaultButton == MsgAnswer::No ? MsgAnswer::No : MsgAnswer::Yes));
  } else {
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
  }
  nameButtons(*box);
  widenForLongestLine(*box, text);
  return box;
}

MsgAnswer answerOf(const QMessageBox& box) {
  QAbstractButton* pressed = box.clickedButton();
  switch (pressed ? box.standardButton(pressed) : QMessageBox::NoButton) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: return MsgAnswer::Ok;
  }
}

QtUiServices::QtUiServices(BusyProgress::Display* display, BusyProgress::Clock now)
    : progress_(display ? *display : qtDisplay_, now ? std::move(now) : std::chrono::steady_clock::now) {}

MsgAnswer QtUiServices::messageBox(const MessageBoxRequest& request) {
  // The session is ending (or the user pressed Ctrl-C): a conversion under
  // way unwinds without a box nobody will answer, and the window closes.
  if (TerminationWatch::requested()) return request.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
  QWidget* parent = QApplication::activeModalWidget();
  if (!parent) parent = owner_;
  // A box is centred on its parent, even one never shown (the window of a
  // one-shot run from the command line), which would put it in a corner of
  // the screen: without a shown parent it is centred on the screen.
  if (parent && !parent->window()->isVisible()) parent = nullptr;
  std::unique_ptr<QMessageBox> box = makeMessageBox(request, parent);
  box->exec();
  MsgAnswer answer = answerOf(*box);
  // A question closed without a button counts as No, never as Yes.
  if (request.buttons == MsgButtons::YesNo && answer == MsgAnswer::Ok) answer = MsgAnswer::No;
  return answer;
}

void QtUiServices::setMousePointer(int pointerCode) {
  progress_.pointerChanged(pointerCode);
  bool wantBusy = pointerCode == kPointerHourglass;
  if (wantBusy == busy_) return;
  if (wantBusy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
  busy_ = wantBusy;
}

// Only the thread that runs the windows may paint them; the import's and
// the save's other threads report nothing (common/progress.h), and this
// keeps it so.
void QtUiServices::showProgress(double share) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) return;
  progress_.progressed(share);
}

}  // namespace gm::qt
