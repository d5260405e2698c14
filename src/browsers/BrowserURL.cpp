#include "browsers/BrowserURL.h"

namespace halvex {

std::optional<QUrl> browserURL(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Strict parsing would drop such a page and with it the trigger: a
    // "?|" appended to a blocked address would get past its streak.
    const QUrl parsed(text, QUrl::TolerantMode);
    if (!parsed.isValid() || parsed.isRelative())
        return std::nullopt;
    return parsed;
}

bool samePage(const QString &one, const QString &other)
{
    if (one == other)
        return true;
    const std::optional<QUrl> a = browserURL(one);
    const std::optional<QUrl> b = browserURL(other);
    if (!a || !b)
        return false;
    const auto asShown = [](const QUrl &url) {
        QUrl shown = url.adjusted(QUrl::RemoveScheme | QUrl::NormalizePathSegments);
        if (shown.path().isEmpty())
            shown.setPath(QStringLiteral("/"));
        return shown;
    };
    return asShown(*a) == asShown(*b);
}

} // namespace halvex
