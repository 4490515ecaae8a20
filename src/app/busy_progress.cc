#include "app/busy_progress.h"

#include <algorithm>
#include <cmath>

#include "common/ui_services.h"

namespace gm {

BusyProgress::BusyProgress(Display& display, Clock now) : display_(display), now_(std::move(now)) {}

void BusyProgress::pointerChanged(int pointerCode) {
  const bool busy = pointerCode == kPointerHourglass;
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    began_ = lastPaint_ = now_();
    return;
  }
  if (shownPercent_ >= 0) display_.clearShare();
  shownPercent_ = -1;
}

void BusyProgress::progressed(double share) {
  // A report from something the painting ran waits for the next one.
  if (!busy_ || painting_) return;
  const auto now = now_();
  if (now - lastPaint_ < kPaintEvery) return;
  if (now - began_ >= kShareAfter) {
    const int percent = static_cast<int>(std::floor(std::clamp(share, 0.0, 1.0) * 100.0));
    if (percent > shownPercent_) {
      shownPercent_ = percent;
      display_.showShare(percent / 100.0);
    }
  }
  painting_ = true;
  display_.paintWaiting();
  painting_ = false;
  // From the end of the painting: a window that paints slowly still leaves
  // the conversion most of the time.
  lastPaint_ = now_();
}

}  // namespace gm
