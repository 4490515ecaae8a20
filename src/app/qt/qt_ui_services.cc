#include "app/qt/qt_ui_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "platform/termination.h"

namespace gm::qt {
namespace {

QMessageBox::Icon iconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None:
      return QMessageBox::NoIcon;
    case MsgIcon::Exclamation:
      return QMessageBox::Warning;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::Critical:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButton buttonOf(MsgAnswer answer) {
  switch (answer) {
    case MsgAnswer::Ok:
      return QMessageBox::Ok;
    case MsgAnswer::Yes:
      return QMessageBox::Yes;
    case MsgAnswer::No:
      return QMessageBox::No;
  }
  return QMessageBox::Ok;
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
  return box;
}

MsgAnswer answerOf(const QMessageBox& box) {
  QAbstractButton* pressed = box.clickedButton();
  switch (pressed ? box.standardButton(pressed) : QMessageBox::NoButton) {
    case QMessageBox::Yes:
      return MsgAnswer::Yes;
    case QMessageBox::No:
      return MsgAnswer::No;
    default:
      return MsgAnswer::Ok;
  }
}

MsgAnswer QtUiServices::messageBox(const MessageBoxRequest& request) {
  // The session is ending (or the user pressed Ctrl-C): a conversion under
  // way unwinds without a box nobody will answer, and the window closes.
  if (TerminationWatch::requested()) return request.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
  QWidget* parent = QApplication::activeModalWidget();
  if (!parent) parent = owner_;
  std::unique_ptr<QMessageBox> box = makeMessageBox(request, parent);
  box->exec();
  MsgAnswer answer = answerOf(*box);
  // A question closed without a button counts as No, never as Yes.
  if (request.buttons == MsgButtons::YesNo && answer == MsgAnswer::Ok) answer = MsgAnswer::No;
  return answer;
}

void QtUiServices::setMousePointer(int pointerCode) {
  bool wantBusy = pointerCode == kPointerHourglass;
  if (wantBusy == busy_) return;
  if (wantBusy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
  busy_ = wantBusy;
}

}  // namespace gm::qt
