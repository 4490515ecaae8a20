// The share done on the program's entry in the launcher or task manager,
// through the Unity launcher-entry D-Bus interface: the signal
// com.canonical.Unity.LauncherEntry.Update(app_uri, properties) with the
// program's desktop entry, "application://gridmorph.desktop", and the
// properties "progress" (0 to 1) and "progress-visible", which KDE's task
// manager, Ubuntu's dock, Plank and others read. Quietly nothing where no
// session bus is there (or it goes away): the share is something extra.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <optional>

namespace gm::qt {

inline constexpr const char* kDesktopEntryUri = "application://gridmorph.desktop";

// The signal that shows `share` (visible) or takes the share away.
QDBusMessage launcherEntryUpdate(double share, bool visible);

class LauncherEntry {
 public:
  // Sends on `bus`; by default on the session bus, connected at the first
  // share shown.
  explicit LauncherEntry(std::optional<QDBusConnection> bus = std::nullopt) : bus_(std::move(bus)) {}

  void show(double share);
  void clear();

 private:
  void send(const QDBusMessage& message);

  std::optional<QDBusConnection> bus_;
};

}  // namespace gm::qt
