#include "app/busy_progress.h"

#include <gmock/gmock.h>

#include <cmath>

#include <string>
#include <vector>

#include "common/ui_services.h"

namespace gm {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// Records what the window system was asked to do; the test moves the clock.
class RecordingDisplay : public BusyProgress::Display {
 public:
  std::vector<std::string> calls;
  void paintWaiting() override { calls.push_back("paint"); }
  void showShare(double share) override { calls.push_back("share " + std::to_string(std::lround(share * 100))); }
  void clearShare() override { calls.push_back("clear"); }
};

class BusyProgressTest : public ::testing::Test {
 protected:
  // Reports `share` once the clock has moved on by `after`.
  void report(std::chrono::milliseconds after, double share) {
    now += after;
    progress.progressed(share);
  }

  std::chrono::steady_clock::time_point now{};
  RecordingDisplay display;
  BusyProgress progress{display, [this] { return now; }};
};

TEST_F(BusyProgressTest, PaintsAtMostEveryFiftyMillisecondsAndOnlyWhileBusy) {
  report(1000ms, 0.5);  // no conversion under way
  progress.pointerChanged(kPointerHourglass);
  report(49ms, 0.0);  // not yet due: nothing but the clock
  report(1ms, 0.0);   // 50 ms since the conversion began
  report(30ms, 0.0);
  report(19ms, 0.0);  // 49 ms since the last painting
  report(1ms, 0.0);
  progress.pointerChanged(kPointerNormal);
  report(1000ms, 0.5);
  EXPECT_THAT(display.calls, ElementsAre("paint", "paint"));
}

TEST_F(BusyProgressTest, TheShareComesAfterHalfASecondByWholePercentsNeverBackAndGoesAtTheEnd) {
  progress.pointerChanged(kPointerHourglass);
  report(400ms, 0.30);
  report(100ms, 0.305);  // 500 ms in: shown, as whole percents
  report(60ms, 0.309);   // the same percent: not again
  report(60ms, 0.25);    // the import read a line again: not back
  report(60ms, 0.31);
  report(60ms, 1.7);  // beyond the whole: the whole
  progress.pointerChanged(kPointerNormal);
  EXPECT_THAT(display.calls, ElementsAre("paint", "share 30", "paint", "paint", "paint", "share 31", "paint",
                                         "share 100", "paint", "clear"));

  // The next conversion starts without a share; a short one never shows one.
  display.calls.clear();
  progress.pointerChanged(kPointerHourglass);
  report(100ms, 0.2);
  progress.pointerChanged(kPointerNormal);
  EXPECT_THAT(display.calls, ElementsAre("paint"));
}

TEST_F(BusyProgressTest, AReportFromWhatThePaintingRunsIsNotAPaintingOfItsOwn) {
  struct ReenteringDisplay : RecordingDisplay {
    BusyProgress* progress = nullptr;
    std::chrono::steady_clock::time_point* now = nullptr;
    void paintWaiting() override {
      RecordingDisplay::paintWaiting();
      *now += 100ms;
      progress->progressed(0.9);
    }
  } reentering;
  BusyProgress nested(reentering, [this] { return now; });
  reentering.progress = &nested;
  reentering.now = &now;
  nested.pointerChanged(kPointerHourglass);
  now += 100ms;
  nested.progressed(0.1);
  EXPECT_THAT(reentering.calls, ElementsAre("paint"));
}

}  // namespace
}  // namespace gm
