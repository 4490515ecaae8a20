// The conversion command through the real engine, with the window system
// faked: its queue holds what the user did and what needs painting; the UI
// services hand the conversion's progress to BusyProgress, as the Qt and
// Win32 services do, and its display takes paint requests only.
#include <gmock/gmock.h>

#include <algorithm>
#include <deque>

#include "app/busy_progress.h"
#include "fake_main_window.h"
#include "platform/run_record.h"
#include "support/embedded_engine.h"
#include "support/fake_ui.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace gm {
namespace {

using namespace std::chrono_literals;

class FakeWindowSystem : public BusyProgress::Display {
 public:
  std::deque<std::string> queue;  // "paint" or what the user did
  int paintsDuringConversion = 0;
  std::vector<double> shares;
  int clears = 0;

  void paintWaiting() override {
    auto paint = std::find(queue.begin(), queue.end(), "paint");
    if (paint != queue.end()) {
      queue.erase(paint);
      ++paintsDuringConversion;
    }
    queue.push_back("paint");  // something covers the window again
  }
  void showShare(double share) override { shares.push_back(share); }
  void clearShare() override { ++clears; }

  // The main loop once the command is over: everything, in order.
  void runQueue(frmMain& presenter) {
    for (; !queue.empty(); queue.pop_front())
      if (queue.front() == "click cmdExit") presenter.cmdExit_Click();
  }
};

// Pointer and progress go to BusyProgress, on a clock that moves 200 ms at
// every look, so that every report is due.
class BusyUi : public test::FakeUi {
 public:
  explicit BusyUi(BusyProgress::Display& display) : busy(display, [this] { return now += 200ms; }) {}
  void setMousePointer(int code) override {
    FakeUi::setMousePointer(code);
    busy.pointerChanged(code);
  }
  void showProgress(double share) override {
    FakeUi::showProgress(share);
    busy.progressed(share);
  }

  std::chrono::steady_clock::time_point now{};
  BusyProgress busy;
};

TEST(ConversionProgress, PaintsWhileConvertingAndLeavesAClickOnExitForAfterwards) {
  test::TempDir dir, records;
  RunRecord::ofThisRun().keepIn(records.path());
  std::string text;
  // Enough rows for several reports of the import and the writers.
  for (int i = 0; i < 15000; ++i) text += std::to_string(i) + ",東京,00" + std::to_string(i) + "\r\n";
  test::FakeMainWindowView view;
  view.files[0] = dir.write("list.csv", text);
  view.files[1] = dir / "list.xls";

  FakeWindowSystem windowSystem;
  BusyUi ui(windowSystem);
  test::FaultyFileSystem fs;
  test::EmbeddedEngine engine(ui, nativeFileSystem());
  test::DesktopFakes fakes(dir.path());
  frmMain presenter(view, fakes.services(ui, fs, engine.objects));

  windowSystem.queue = {"click cmdExit", "paint"};
  presenter.cmdExcel_Click();

  ASSERT_EQ(presenter.lastOutcome(), ConversionOutcome::Saved) << (ui.boxes.empty() ? "" : ui.boxes[0].text);
  EXPECT_GE(windowSystem.paintsDuringConversion, 2);
  EXPECT_EQ(view.closeRequests, 0);
  // The import, then the save, each share no smaller than the one before;
  // the share shown is gone at the end.
  ASSERT_FALSE(ui.progress.empty());
  EXPECT_TRUE(std::is_sorted(ui.progress.begin(), ui.progress.end()));
  EXPECT_LE(ui.progress.front(), 0.7);
  EXPECT_GT(ui.progress.back(), 0.7);
  EXPECT_FALSE(windowSystem.shares.empty());
  EXPECT_EQ(windowSystem.clears, 1);
  EXPECT_EQ(ui.pointers, (std::vector<int>{kPointerHourglass, kPointerNormal}));

  windowSystem.runQueue(presenter);
  EXPECT_EQ(view.closeRequests, 1);
}

}  // namespace
}  // namespace gm
