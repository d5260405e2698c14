#pragma once

#include <optional>

#include <QString>
#include <QUrl>

namespace halvex {

// The address a browser reports for its page, read the way browsers write
// it: characters they leave unescaped in a query or path ("|", "{", a stray
// "%") are taken as they come, so the page is still matched by its host and
// path. Nothing for empty text, text that is no URL at all, or an address
// without a scheme.
std::optional<QUrl> browserURL(const QString &text);

// The address of the page a browser shows at this address: the one inside an
// address that wraps another for a view of that page (Firefox's reader view,
// page source), else the address itself. What a page is matched, named and
// told apart by.
QUrl shownPageURL(const QUrl &address);

// Whether two addresses read from a browser are one page read two ways: from
// the page itself, and from the address field, which hides the scheme (read
// as https) and a bare host's slash, while the page's tree is not built.
bool samePage(const QString &one, const QString &other);

} // namespace halvex
