#pragma once

#include <QString>
#include <QStringList>

#include "platform/Expected.h"

namespace platform {

// Starts a program for the user and lets it go: in a session of its own, not
// our child (nothing to reap), its standard streams on /dev/null, and with the
// umask the user gave us (inheritedUmask()) in place of our private one, set
// in the child before the program runs.
//
// Not QProcess::startDetached(): Qt 6.4 does not call a
// setChildProcessModifier() there, and newer Qt starts detached children with
// vfork or clone, where no fork handler runs, so the program would keep 077.
class DetachedProcess final {
public:
    // The program is a path or a name on $PATH. Fails with the reason when it
    // cannot be found or could not be executed.
    static Expected<void, QString> start(const QString &program, const QStringList &arguments);
};

} // namespace platform
