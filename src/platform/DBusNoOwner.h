#pragma once

class QDBusError;

namespace platform {

// The bus's own answers to a call for a name no one owns and none could be
// started for: the call reached no peer. Buses word it differently
// (dbus-daemon: ServiceUnknown, or a Spawn.* or systemd error when the
// start failed; dbus-broker: NameHasNoOwner), so the one table is here.
// A call that got no reply (NoReply, Timeout) is not among them: its peer
// may have acted on it.
namespace DBusNoOwner {

// Whether the error is one of them.
bool matches(const QDBusError &error);

} // namespace DBusNoOwner
} // namespace platform
