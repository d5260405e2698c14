/*
 * Turns the index's desktop entries into Application records keyed by the identifier
 * ApplicationIdentity presents, and answers lookups, names and lists from them. find tries each
 * desktop id derived from an identifier until the index knows one. displayName and nameOf build on
 * find, and nameOf falls back first to the browser catalogue and then to readableName. listed
 * walks every entry once, splitting catalogue browsers from other applications, and sorts each
 * list by name. icon stands apart from the index and resolves an Icon value on its own.
 */
#include "editor/InstalledApplications.h"

#include <QCollator>
#include <QFileInfo>
#include <QSet>

#include "browsers/BrowserCatalog.h"
#include "platform/ApplicationIdentity.h"
#include "platform/DesktopEntryIndex.h"

namespace halvex {

namespace {

// The record's name falls back to the desktop-file id when the entry has an empty name, so a
// listed application never shows a blank name.
InstalledApplications::Application applicationOf(const platform::DesktopEntry &entry)
{
    return {platform::ApplicationIdentity::presented(entry.id()),
            entry.name().isEmpty() ? entry.id() : entry.name(), entry.icon(), entry.path()};
}

} // namespace

std::optional<InstalledApplications::Application>
InstalledApplications::find(const QString &identifier) const
{
    if (identifier.isEmpty())
        return std::nullopt;
    // The desktop ids are tried in the order desktopIds returns them; the first one the index
    // holds wins, and the rest are not looked at.
    for (const QString &id : platform::ApplicationIdentity::desktopIds(identifier)) {
        if (const std::optional<platform::DesktopEntry> entry = m_index.entry(id))
            return applicationOf(*entry);
    }
    return std::nullopt;
}

QString InstalledApplications::displayName(const QString &identifier) const
{
    const std::optional<Application> application = find(identifier);
    return application ? application->name : QString();
}

QString InstalledApplications::nameOf(const QString &identifier) const
{
    // An empty identifier returns the empty name here and never reaches the catalogue or
    // readableName.
    if (QString name = displayName(identifier); !name.isEmpty() || identifier.isEmpty())
        return name;
    // A picked browser that has gone still has its catalogue name.
    if (QString browser = BrowserCatalog::displayName(identifier); browser != identifier)
        return browser;
    return readableName(identifier);
}

QString InstalledApplications::readableName(const QString &identifier)
{
    const QStringList parts = identifier.split(u'.', Qt::SkipEmptyParts);
    const QString last = parts.isEmpty() ? QString() : parts.last();
    QStringList words;
    QString word;
    const auto close = [&] {
        if (word.isEmpty())
            return;
        word[0] = word[0].toUpper();
        words << word;
        word.clear();
    };
    for (qsizetype i = 0; i < last.size(); ++i) {
        const QChar c = last.at(i);
        if (c == u'-' || c == u'_' || c.isSpace()) {
            close();
            continue;
        }
        // Words split only where a lower-case letter is followed by a capital, so a run of
        // capitals such as "GIMP" stays one word.
        if (c.isUpper() && i > 0 && last.at(i - 1).isLower())
            close();
        word += c;
    }
    close();
    return words.isEmpty() ? identifier : words.join(u' ');
}

QList<InstalledApplications::Application> InstalledApplications::choosable() const
{
    return listed(false);
}

QList<InstalledApplications::Application> InstalledApplications::browsers() const
{
    return listed(true);
}

QList<InstalledApplications::Application> InstalledApplications::listed(bool browsers) const
{
    QList<Application> result;
    QSet<QString> seen;
    // Entries come in the index's order. The first entry with a given identifier is kept, and any
    // later entry presenting the same identifier is dropped.
    for (const platform::DesktopEntry &entry : m_index.entries()) {
        if (entry.noDisplay())
            continue;
        Application application = applicationOf(entry);
        // "firefox" and "firefox-esr" are one browser to the rest of the program.
        if (seen.contains(application.identifier) ||
            BrowserCatalog::contains(application.identifier) != browsers)
            continue;
        seen.insert(application.identifier);
        result << std::move(application);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // stable_sort keeps index order among equal names; numeric mode puts "App 2" before "App 10",
    // and case is ignored.
    std::stable_sort(result.begin(), result.end(), [&](const Application &a, const Application &b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return result;
}

QIcon InstalledApplications::icon(const QString &iconValue)
{
    if (iconValue.isEmpty())
        return {};
    // An absolute path is accepted only if the file exists and yields a 24-pixel pixmap. Any other
    // value is looked up in the icon theme, which may also give a null icon.
    if (QFileInfo(iconValue).isAbsolute()) {
        const QIcon file(iconValue);
        // An unreadable or broken file draws nothing: no icon at all.
        return QFileInfo::exists(iconValue) && !file.pixmap(24).isNull() ? file : QIcon();
    }
    return QIcon::fromTheme(iconValue);
}

} // namespace halvex
