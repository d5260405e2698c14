/*
 * Opens a desktop's own settings page by picking, from fixed tables, the first settings program
 * installed on the system and starting it with the page's arguments. Programs of the current
 * desktops are tried first. Finding and starting programs go through injected functions. The
 * default constructor reads XDG_CURRENT_DESKTOP and uses the PATH lookup and DetachedProcess; the
 * other constructor takes its own.
 */
#include "platform/DesktopSettings.h"

#include <QStandardPaths>

#include "platform/DetachedProcess.h"

namespace platform {

namespace {

using Panel = DesktopSettings::Panel;

Panel panel(const char *desktop, const char *program, QStringList arguments = {})
{
    return {QString::fromLatin1(desktop), QString::fromLatin1(program), std::move(arguments)};
}

} // namespace

// XDG_CURRENT_DESKTOP is a colon-separated list, so "ubuntu:GNOME" gives two names; an unset
// variable gives an empty list, and then only the fallback order in installedPanel applies.
DesktopSettings::DesktopSettings()
    : DesktopSettings(
          qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts),
          [](const QString &name) { return QStandardPaths::findExecutable(name); },
          [](const QString &path, const QStringList &arguments) {
              // Only success or failure is kept; the reason DetachedProcess gives is dropped.
              return bool(DetachedProcess::start(path, arguments));
          })
{}

DesktopSettings::DesktopSettings(QStringList currentDesktops, FindProgram findProgram,
                                 StartProgram startProgram)
    : m_currentDesktops(std::move(currentDesktops))
    , m_findProgram(std::move(findProgram))
    , m_startProgram(std::move(startProgram))
{}

const QList<Panel> &DesktopSettings::panels(DesktopSettingsPage page)
{
    // Several entries for one desktop are alternatives tried in table order, for example KDE's
    // systemsettings before systemsettings5.
    static const QList<Panel> notifications{
        panel("GNOME", "gnome-control-center", {QStringLiteral("notifications")}),
        panel("KDE", "systemsettings", {QStringLiteral("kcm_notifications")}),
        panel("KDE", "systemsettings5", {QStringLiteral("kcm_notifications")}),
        panel("XFCE", "xfce4-notifyd-config"),
        panel("X-Cinnamon", "cinnamon-settings", {QStringLiteral("notifications")}),
        panel("MATE", "mate-notification-properties"),
        panel("Budgie", "budgie-control-center", {QStringLiteral("notifications")}),
        panel("LXQt", "lxqt-config-notificationd"),
    };
    static const QList<Panel> startupApplications{
        panel("GNOME", "gnome-session-properties"),
        panel("GNOME", "gnome-tweaks"),
        panel("KDE", "systemsettings", {QStringLiteral("kcm_autostart")}),
        panel("KDE", "systemsettings5", {QStringLiteral("kcm_autostart")}),
        panel("XFCE", "xfce4-session-settings"),
        panel("X-Cinnamon", "cinnamon-settings", {QStringLiteral("startup")}),
        panel("MATE", "mate-session-properties"),
        panel("LXQt", "lxqt-config-session"),
    };
    // Where the desktop turns its accessibility support (and with it the
    // accessibility bus) on.
    static const QList<Panel> accessibility{
        panel("GNOME", "gnome-control-center", {QStringLiteral("universal-access")}),
        panel("KDE", "systemsettings", {QStringLiteral("kcm_access")}),
        panel("KDE", "systemsettings5", {QStringLiteral("kcm_access")}),
        panel("XFCE", "xfce4-accessibility-settings"),
        panel("X-Cinnamon", "cinnamon-settings", {QStringLiteral("accessibility")}),
        panel("MATE", "mate-at-properties"),
        panel("Budgie", "budgie-control-center", {QStringLiteral("universal-access")}),
    };
    switch (page) {
    case DesktopSettingsPage::notifications:
        return notifications;
    case DesktopSettingsPage::accessibility:
        return accessibility;
    // startupApplications falls out of the switch to the final return, so every path returns a
    // list.
    case DesktopSettingsPage::startupApplications:
        break;
    }
    return startupApplications;
}

std::optional<Panel> DesktopSettings::installedPanel(DesktopSettingsPage page) const
{
    const QList<Panel> &known = panels(page);
    QList<Panel> ordered;
    // Candidates of the current desktops come first, in the order XDG_CURRENT_DESKTOP lists them;
    // the desktop names match regardless of case.
    for (const QString &desktop : m_currentDesktops) {
        for (const Panel &candidate : known) {
            if (candidate.desktop.compare(desktop, Qt::CaseInsensitive) == 0)
                ordered << candidate;
        }
    }
    // The whole table follows as a fallback, so on an unlisted desktop any installed program of
    // another desktop still opens; a candidate may appear twice, which only costs a second lookup.
    ordered << known;
    for (Panel candidate : ordered) {
        const QString path = m_findProgram(candidate.program);
        if (path.isEmpty())
            continue;
        // The found path replaces the bare name, so open() starts exactly the program that was
        // found.
        candidate.program = path;
        return candidate;
    }
    return std::nullopt;
}

bool DesktopSettings::open(DesktopSettingsPage page) const
{
    const std::optional<Panel> found = installedPanel(page);
    return found && m_startProgram(found->program, found->arguments);
}

} // namespace platform
