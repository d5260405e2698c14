#pragma once

#include <memory>

#include <optional>

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

#include "browsers/BrowserAccessKind.h"
#include "browsers/ProbeError.h"
#include "browsers/UnreadableCause.h"
#include "kit/AutomationStatus.h"
#include "platform/Expected.h"
#include "platform/Workspace.h"

namespace halvex {

// A URL read: a URL, no URL (not running, no window, no page), or a failure.
using URLReadResult = platform::Expected<std::optional<QUrl>, ProbeError>;
// The pages a window shows, read: their URLs (none: not running, no window,
// no page), or a failure.
using URLsReadResult = platform::Expected<QList<QUrl>, ProbeError>;

// One browser bridge. No operation fails other than through its result.
class BrowserURLProbe {
public:
    virtual ~BrowserURLProbe() = default;

    virtual QString bundleIdentifier() const = 0;
    virtual QString name() const = 0;
    virtual BrowserAccessKind accessKind() const = 0;

    // The permission as it stands, found without asking the user.
    virtual fennimar::AutomationStatus automationStatus() = 0;
    // The URL of the front tab of the front window.
    virtual QFuture<URLReadResult> fetchURL() = 0;
    // Steps the front tab back; true when the step was sent.
    virtual QFuture<bool> goBack() = 0;
    // Closes the front tab; true when the close was sent.
    virtual QFuture<bool> closeTab() = 0;

    // Every page the front window shows (both panes of a split view, a page
    // beside another), the front tab's first. By default the front tab's.
    virtual QFuture<URLsReadResult> fetchShownURLs()
    {
        return fetchURL().then(QtFuture::Launch::Sync, [](const URLReadResult &read) {
            if (!read)
                return URLsReadResult(platform::unexpected(read.error()));
            return URLsReadResult(read.value() ? QList<QUrl>{*read.value()} : QList<QUrl>());
        });
    }
    // Steps back, or closes, the tab or pane of the front window that shows
    // this page, and nothing else; true as goBack() and closeTab() tell. By
    // default the front tab is.
    virtual QFuture<bool> goBackFrom(const QUrl &page)
    {
        Q_UNUSED(page);
        return goBack();
    }
    virtual QFuture<bool> closeTabOf(const QUrl &page)
    {
        Q_UNUSED(page);
        return closeTab();
    }
    // Whether the last step in the window closed the tab or pane in which it
    // showed this page: the page that shows there now is another copy of it,
    // in a tab or pane of its own. False where that is not known.
    virtual bool closedInLastStep(const QUrl &page, const platform::ApplicationWindow &window) const
    {
        Q_UNUSED(page);
        Q_UNUSED(window);
        return false;
    }
    // Asks the user for the permission; may launch the browser and bring
    // this application forward. The state that follows.
    virtual QFuture<fennimar::AutomationStatus> requestAccess() = 0;

    // The installed browser's own identifier on this desktop (its
    // desktop-file id, "chromium"); empty when none is installed.
    virtual QString installedIdentifier() const { return {}; }

    // Whether the browser runs with a window.
    virtual bool isRunning() const { return false; }

    // Looks now whether the browser runs but its pages cannot be read
    // although the permission stands; true when they cannot. Cheap enough
    // for the permission refresh: at most one lookup on the accessibility
    // bus, and a look at why the first time it is missing there. A browser
    // that does not run is never unreadable.
    virtual bool checkUnreadable() { return false; }
    // Why the browser's pages cannot be read although the permission
    // stands, as last found (by a look or a read); nothing while they can.
    virtual std::optional<UnreadableCause> unreadableCause() const { return std::nullopt; }
    // The same in words the user can act on.
    std::optional<QString> unreadableReason() const
    {
        if (const std::optional<UnreadableCause> cause = unreadableCause())
            return unreadableReasonText(*cause, name());
        return std::nullopt;
    }
};

// The browser bridges by the bundle identifier of their browser, built once
// at start-up and shared by the watcher, the panel and the permission screens.
using BrowserProbeTable = QHash<QString, std::shared_ptr<BrowserURLProbe>>;

} // namespace halvex
