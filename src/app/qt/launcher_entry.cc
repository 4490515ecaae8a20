#include "app/qt/launcher_entry.h"

#include <QVariantMap>

namespace gm::qt {

QDBusMessage launcherEntryUpdate(double share, bool visible) {
  // The path is the sender's own: readers take every Update, whatever its
  // path, and tell programs apart by the URI.
  QDBusMessage update =
      QDBusMessage::createSignal(QStringLiteral("/com/canonical/unity/launcherentry/gridmorph"),
                                 QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
  QVariantMap properties;
  properties.insert(QStringLiteral("progress"), share);
  properties.insert(QStringLiteral("progress-visible"), visible);
  update << QString::fromLatin1(kDesktopEntryUri) << properties;
  return update;
}

void LauncherEntry::show(double share) { send(launcherEntryUpdate(share, true)); }

void LauncherEntry::clear() { send(launcherEntryUpdate(0.0, false)); }

void LauncherEntry::send(const QDBusMessage& message) {
  if (!bus_) bus_ = QDBusConnection::sessionBus();
  if (bus_->isConnected()) bus_->send(message);
}

}  // namespace gm::qt
