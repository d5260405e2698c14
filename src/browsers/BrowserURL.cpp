#include "browsers/BrowserURL.h"

#include <QUrlQuery>

namespace halvex {

namespace {

// The address a wrapping address shows the page of, as the browser wrote it.
std::optional<QString> wrappedAddress(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    // Page source: the page's own address follows the scheme.
    if (scheme == u"view-source")
        return address.toString(QUrl::FullyEncoded).mid(scheme.size() + 1);
    // Firefox's reader view: the page's address percent-encoded in the query.
    if (scheme == u"about" && address.path().compare(u"reader", Qt::CaseInsensitive) == 0) {
        const QUrlQuery query(address);
        if (query.hasQueryItem(QStringLiteral("url")))
            return query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded);
    }
    return std::nullopt;
}

} // namespace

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

QUrl shownPageURL(const QUrl &address)
{
    const std::optional<QString> inner = wrappedAddress(address);
    const std::optional<QUrl> page = inner ? browserURL(*inner) : std::nullopt;
    // One that wraps no address stays as it is: no host, no match. Nor does
    // one that wraps another wrapper show the page in it: the source of a
    // reader view is Firefox's own page for the view.
    if (!page || wrappedAddress(*page))
        return address;
    return *page;
}

} // namespace halvex
