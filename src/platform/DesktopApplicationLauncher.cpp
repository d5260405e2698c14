/*
 * Finds an application's desktop entry by trying, in turn, each desktop id derived from its bundle
 * identifier. It starts an application by reading the entry at a given location, splitting its
 * command line into program and arguments, and handing them to DetachedProcess.
 */
#include "platform/DesktopApplicationLauncher.h"

#include "platform/ApplicationIdentity.h"
#include "platform/DetachedProcess.h"

namespace platform {

std::optional<QString>
DesktopApplicationLauncher::applicationLocation(const QString &bundleIdentifier) const
{
    // The first id the index knows wins; later ids are not looked at.
    for (const QString &id : ApplicationIdentity::desktopIds(bundleIdentifier)) {
        if (const std::optional<DesktopEntry> entry = m_index.entry(id))
            return entry->path();
    }
    return std::nullopt;
}

Expected<void, QString> DesktopApplicationLauncher::openApplication(const QString &location,
                                                                    const OpenConfiguration &)
{
    // Activation, hiding and recent items are the window manager's business
    // here: a started application shows as it pleases.
    const std::optional<DesktopEntry> entry = DesktopEntry::load(location, QString());
    if (!entry)
        return unexpected(QStringLiteral("Cannot read %1").arg(location));
    QStringList command = entry->commandLine();
    if (command.isEmpty())
        return unexpected(QStringLiteral("%1 has no command to run").arg(location));
    const QString program = command.takeFirst();
    return DetachedProcess::start(program, command);
}

} // namespace platform
