// The Qt window while a conversion runs on its thread: the real window,
// presenter, engine and Qt services (Qt's event processing without user
// input, the launcher entry), on a clock that makes every report due. The
// window is painted while the pointer is the hourglass; the launcher-entry
// signal says what the docks read, and without a bus it is quietly nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVariantMap>

#include "app/fake_main_window.h"
#include "app/frm_main.h"
#include "app/qt/launcher_entry.h"
#include "app/qt/main_window.h"
#include "app/qt/qt_ui_services.h"
#include "editor/qt/offscreen_app.h"
#include "platform/run_record.h"
#include "support/embedded_engine.h"
#include "support/temp_dir.h"

namespace gm::qt {
namespace {

// Counts the window's paint events while the pointer is the hourglass.
class BusyPaints : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && QApplication::overrideCursor()) ++count;
    return false;
  }
};

TEST(BusyWindow, IsPaintedWhileItConverts) {
  test::OffscreenApp app;
  test::TempDir dir, records;
  RunRecord::ofThisRun().keepIn(records.path());
  std::string text;
  for (int i = 0; i < 15000; ++i) text += std::to_string(i) + ",東京\r\n";

  MainWindow window;
  std::chrono::steady_clock::time_point now{};
  QtUiServices ui(nullptr, [&now] { return now += std::chrono::seconds(1); });
  ui.setOwner(&window);
  test::EmbeddedEngine engine(ui, nativeFileSystem());
  test::DesktopFakes fakes(dir.path());
  frmMain presenter(window, fakes.services(ui, nativeFileSystem(), engine.objects));
  window.attach(presenter);
  window.setFileText(0, dir.write("list.csv", text));
  window.setFileText(1, dir / "list.xls");
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::processEvents();

  BusyPaints paints;
  window.installEventFilter(&paints);
  // Something to paint, and the request to do it waiting in the queue.
  window.update();
  QCoreApplication::postEvent(&window, new QEvent(QEvent::UpdateRequest));
  presenter.cmdExcel_Click();  // what the button's click runs

  EXPECT_EQ(presenter.lastOutcome(), ConversionOutcome::Saved);
  EXPECT_GE(paints.count, 1);
  EXPECT_FALSE(ui.busy());
  window.removeEventFilter(&paints);
}

TEST(LauncherEntry, TheUpdateSignalCarriesTheShareForTheDesktopEntry) {
  QDBusMessage shown = launcherEntryUpdate(0.25, true);
  EXPECT_EQ(shown.type(), QDBusMessage::SignalMessage);
  EXPECT_EQ(shown.interface(), "com.canonical.Unity.LauncherEntry");
  EXPECT_EQ(shown.member(), "Update");
  ASSERT_EQ(shown.arguments().size(), 2);
  EXPECT_EQ(shown.arguments()[0].toString(), "application://gridmorph.desktop");
  // a{sv}, as the readers ask for it.
  EXPECT_EQ(shown.arguments()[1].metaType(), QMetaType::fromType<QVariantMap>());
  const QVariantMap properties = shown.arguments()[1].toMap();
  EXPECT_EQ(properties.value("progress").toDouble(), 0.25);
  EXPECT_EQ(properties.value("progress-visible").toBool(), true);
  EXPECT_EQ(launcherEntryUpdate(0.0, false).arguments()[1].toMap().value("progress-visible").toBool(), false);
}

TEST(LauncherEntry, WithoutABusNothingHappens) {
  test::OffscreenApp app;
  test::TempDir dir;
  LauncherEntry entry(QDBusConnection::connectToBus("unix:path=" + QString::fromStdString(dir / "no-bus"), "none"));
  entry.show(0.5);
  entry.clear();
  QDBusConnection::disconnectFromBus("none");
}

}  // namespace
}  // namespace gm::qt
