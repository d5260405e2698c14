/*
 * Holds the fixed browser table in one function-local static and answers lookups by scanning it in
 * order: a filter by access kind, a display name by identifier, and a membership test. Each lookup
 * goes through entries(), so the table is built once, on first use, and its written order is the
 * order callers see.
 */
#include "browsers/BrowserCatalog.h"

#include <algorithm>

namespace halvex {

const QList<BrowserCatalog::Entry> &BrowserCatalog::entries()
{
    // Built on the first call; Firefox alone is read through accessibility, and every other entry
    // is reached by scripts.
    static const QList<Entry> table = {
        {QStringLiteral("safari"), QStringLiteral("com.apple.Safari"), QStringLiteral("Safari"),
         BrowserAccessKind::appleEvents},
        {QStringLiteral("chrome"), QStringLiteral("com.google.Chrome"), QStringLiteral("Chrome"),
         BrowserAccessKind::appleEvents},
        {QStringLiteral("opera"), QStringLiteral("com.operasoftware.Opera"),
         QStringLiteral("Opera"), BrowserAccessKind::appleEvents},
        {QStringLiteral("brave"), QStringLiteral("com.brave.Browser"), QStringLiteral("Brave"),
         BrowserAccessKind::appleEvents},
        {QStringLiteral("edge"), QStringLiteral("com.microsoft.edgemac"),
         QStringLiteral("Microsoft Edge"), BrowserAccessKind::appleEvents},
        {QStringLiteral("vivaldi"), QStringLiteral("com.vivaldi.Vivaldi"),
         QStringLiteral("Vivaldi"), BrowserAccessKind::appleEvents},
        {QStringLiteral("arc"), QStringLiteral("company.thebrowser.Browser"), QStringLiteral("Arc"),
         BrowserAccessKind::appleEvents},
        {QStringLiteral("firefox"), QStringLiteral("org.mozilla.firefox"),
         QStringLiteral("Firefox"), BrowserAccessKind::accessibility},
    };
    return table;
}

QStringList BrowserCatalog::appleEventsBundleIdentifiers()
{
    QStringList ids;
    for (const Entry &e : entries()) {
        if (e.access == BrowserAccessKind::appleEvents)
            ids << e.bundleIdentifier;
    }
    return ids;
}

QString BrowserCatalog::displayName(const QString &bundleIdentifier)
{
    for (const Entry &e : entries()) {
        // Matches the identifier exactly, case included; with no match the identifier itself comes
        // back, so a caller always has text to show.
        if (e.bundleIdentifier == bundleIdentifier)
            return e.displayName;
    }
    return bundleIdentifier;
}

bool BrowserCatalog::contains(const QString &bundleIdentifier)
{
    return std::any_of(entries().cbegin(), entries().cend(),
                       [&](const Entry &e) { return e.bundleIdentifier == bundleIdentifier; });
}

} // namespace halvex
