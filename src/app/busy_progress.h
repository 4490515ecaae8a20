// What the desktop program shows while a conversion keeps its one
// user-interface thread busy (by design: the window takes no input and the
// pointer is the hourglass until it ends): the window stays painted, and
// the share done shows on the taskbar button or the launcher. The windows'
// UI services hand their pointer changes and progress reports to it; it
// decides what is due and leaves the doing to the window system's display.
//
// Painting is due every 50 ms of work at most: a report costs a clock read
// until then. The share appears once the conversion has run half a second
// (a short one does not make the taskbar blink), moves by whole percents,
// never back (an import that reads a line again goes back in the file), and
// goes when the pointer is normal again, however the conversion ended.
#pragma once

#include <chrono>
#include <functional>

namespace gm {

class BusyProgress {
 public:
  // The window system's part.
  class Display {
   public:
    virtual ~Display() = default;
    // Handles the paint requests that wait, and nothing else: input stays
    // queued until the conversion is over.
    virtual void paintWaiting() = 0;
    // The share done, 0 to 1, where the system shows one.
    virtual void showShare(double share) = 0;
    virtual void clearShare() = 0;
  };
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  static constexpr std::chrono::milliseconds kPaintEvery{50};
  static constexpr std::chrono::milliseconds kShareAfter{500};

  explicit BusyProgress(Display& display, Clock now = std::chrono::steady_clock::now);

  // UiServices::setMousePointer: the hourglass begins a conversion, any
  // other pointer ends it.
  void pointerChanged(int pointerCode);
  // UiServices::showProgress. Ignored unless the pointer is the hourglass.
  void progressed(double share);

 private:
  Display& display_;
  Clock now_;
  bool busy_ = false;
  bool painting_ = false;
  std::chrono::steady_clock::time_point began_, lastPaint_;
  int shownPercent_ = -1;  // -1: no share shown
};

}  // namespace gm
