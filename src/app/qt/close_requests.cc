#include "app/qt/close_requests.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

namespace gm::qt {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};
int gPipe[2] = {-1, -1};
struct sigaction gPrevious[std::size(kSignals)];

// Only async-signal-safe work here: one byte into the pipe.
void onSignal(int) {
  int saved = errno;
  char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(gPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

CloseRequests::CloseRequests(QWidget& window) : window_(&window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gPipe) == 0) {
    notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
      char bytes[16];
      while (::read(gPipe[0], bytes, sizeof bytes) > 0) {
      }
      requestClose();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &gPrevious[i]);
  }
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { requestClose(); });
    // Whatever ends the main loop without closing the window still saves.
    connect(app, &QCoreApplication::aboutToQuit, this, &CloseRequests::requestClose);
  }
}

CloseRequests::~CloseRequests() {
  if (!notifier_) return;
  for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
  delete notifier_;
  ::close(gPipe[0]);
  ::close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
}

void CloseRequests::requestClose() {
  if (window_) window_->close();
}

}  // namespace gm::qt
