#include "platform/DBusNoOwner.h"

#include <array>

#include <QDBusError>
#include <QString>

namespace platform::DBusNoOwner {

namespace {

constexpr std::array noOwnerNames{
    QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown"),
    QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"),
    // dbus-daemon starting the service through systemd passes systemd's
    // refusal on.
    QLatin1String("org.freedesktop.systemd1.NoSuchUnit"),
    QLatin1String("org.freedesktop.systemd1.UnitMasked"),
    QLatin1String("org.freedesktop.systemd1.LoadFailed"),
};
// dbus-daemon's own start of the service failed (ExecFailed, ChildExited, ...).
constexpr QLatin1String spawnPrefix("org.freedesktop.DBus.Error.Spawn.");

} // namespace

bool matches(const QDBusError &error)
{
    const QString name = error.name();
    for (const QLatin1String known : noOwnerNames) {
        if (name == known)
            return true;
    }
    return name.startsWith(spawnPrefix);
}

} // namespace platform::DBusNoOwner
