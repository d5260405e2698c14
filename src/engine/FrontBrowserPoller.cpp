/*
 * Reads the URLs shown in a browser's front window by two routes that end in the same probe()
 * step: a debounced activation, and a poll tick that re-arms itself with one-shot timers while a
 * browser is polled. probe() finds the browser's probe and asks the permissions whether it may
 * read. It then either answers from a cached read of the same window that is still young, or
 * starts an asynchronous fetch. handleResult() caches the fetched URLs and passes them to onURLs,
 * or records a refusal with the permissions. The timer callbacks hold the poller through a
 * QPointer, so a tick that fires after the poller is gone does nothing.
 */
#include "engine/FrontBrowserPoller.h"

#include <QFutureWatcher>
#include <QPointer>

#include "engine/BrowserPermissions.h"

namespace halvex {

namespace {

// Fractional seconds, negative when `to` is before `from`; a clock set back therefore makes a
// cached read look fresh, since a negative age is below the reuse time.
double secondsBetween(const QDateTime &from, const QDateTime &to)
{
    return from.msecsTo(to) / 1000.0;
}

} // namespace

FrontBrowserPoller::FrontBrowserPoller(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{}

FrontBrowserPoller::~FrontBrowserPoller()
{
    if (m_activationTimer)
        m_activationTimer->invalidate();
    if (m_pollTimer)
        m_pollTimer->invalidate();
}

void FrontBrowserPoller::startPolling(const platform::RunningApplication &application)
{
    // The old chain is cancelled before a new one is armed, so at most one poll chain runs; the
    // first read of the new browser comes a whole interval later, not now.
    if (m_pollTimer)
        m_pollTimer->invalidate();
    m_polledApp = application;
    m_polling = true;
    scheduleTick();
}

void FrontBrowserPoller::stopPolling()
{
    if (m_pollTimer)
        m_pollTimer->invalidate();
    m_pollTimer.reset();
    m_polledApp.reset();
    m_polling = false;
}

void FrontBrowserPoller::scheduleTick()
{
    QPointer<FrontBrowserPoller> self(this);
    m_pollTimer = m_services.scheduler.scheduleOnce(pollIntervalSeconds, [self] {
        if (!self)
            return;
        // Re-armed first, so that a tick which stops the poll cancels the next.
        self->scheduleTick();
        self->pollNow();
    });
}

void FrontBrowserPoller::pollNow()
{
    if (!m_polledApp || m_polledApp->bundleIdentifier.isEmpty())
        return;
    const QString &bundleId = m_polledApp->bundleIdentifier;
    // The browser stands as its own previous application, so sourceOf() finds it among the probes
    // and reads the page as a URL visit.
    probe({*m_polledApp, now(), bundleId, bundleId});
}

void FrontBrowserPoller::activate(const BrowserActivation &activation)
{
    // The latest activation overwrites any waiting one and restarts the 0.75 s wait: switches at
    // 0, 0.3 and 0.5 s lead to one read, of the third browser, at 1.25 s.
    m_pendingActivation = activation;
    if (m_activationTimer)
        m_activationTimer->invalidate();
    QPointer<FrontBrowserPoller> self(this);
    m_activationTimer = m_services.scheduler.scheduleOnce(activationDebounceSeconds, [self] {
        if (!self || !self->m_pendingActivation)
            return;
        // Copied and cleared before probing, so an activate() made along the probe's path starts a
        // fresh wait instead of being wiped.
        const BrowserActivation activation = *self->m_pendingActivation;
        self->m_pendingActivation.reset();
        self->m_activationTimer.reset();
        self->probe(activation);
    });
}

void FrontBrowserPoller::cancelPendingActivation()
{
    if (m_activationTimer)
        m_activationTimer->invalidate();
    m_activationTimer.reset();
    m_pendingActivation.reset();
}

void FrontBrowserPoller::probe(const BrowserActivation &activation)
{
    const QString &bundleId = activation.bundleId;
    if (bundleId.isEmpty())
        return;
    // A bundle with no probe, or one the permissions refuse, ends here with neither a read nor a
    // callback.
    const std::shared_ptr<BrowserURLProbe> probe = m_services.probes.value(bundleId);
    if (!probe || !m_services.permissions.mayProbe(*probe, bundleId))
        return;

    const std::optional<platform::ApplicationWindow> window =
        m_services.workspace.frontWindowOf(bundleId);
    // Reuse needs the same bundle, an equal front window (none equals none) and an age under 1.5
    // s. A cached empty read answers silently and still blocks a new read.
    if (const auto cached = m_recentProbes.constFind(bundleId);
        cached != m_recentProbes.constEnd() && cached->window == window &&
        secondsBetween(cached->timestamp, now()) < probeReuseSeconds) {
        if (!cached->urls.isEmpty())
            m_services.onURLs(cached->urls, activation, window);
        return;
    }

    // The connection's context is the poller, so this lambda never runs once the poller is
    // destroyed; the watcher is its child and dies with it.
    auto *watcher = new QFutureWatcher<URLsReadResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, bundleId, activation, window] {
                watcher->deleteLater();
                // A cancelled read (its bridge went away) tells nothing.
                if (watcher->future().resultCount() == 0)
                    return;
                handleResult(watcher->result(), bundleId, activation, window);
            });
    // The future is set only after connecting, so a future that has already finished still
    // delivers finished.
    watcher->setFuture(probe->fetchShownURLs());
}

void FrontBrowserPoller::handleResult(const URLsReadResult &result, const QString &bundleId,
                                      const BrowserActivation &activation,
                                      const std::optional<platform::ApplicationWindow> &window)
{
    // Only the two denials are recorded. Script failures and a browser that is not running leave
    // no mark and no cache entry, so the next look reads again.
    if (!result) {
        switch (result.error().kind()) {
        case ProbeError::Kind::automationDenied:
        case ProbeError::Kind::accessibilityDenied:
            m_services.permissions.recordDenied(bundleId);
            break;
        case ProbeError::Kind::scriptFailure:
        case ProbeError::Kind::notRunning:
            break;
        }
        return;
    }
    const QList<QUrl> &urls = result.value();
    // Empty results are cached too, so a window with nothing to show is not read again within the
    // reuse time.
    m_recentProbes.insert(bundleId, {now(), urls, window});
    if (!urls.isEmpty())
        m_services.onURLs(urls, activation, window);
}

TriggerSource FrontBrowserPoller::sourceOf(const BrowserActivation &activation) const
{
    // A switch more than 1.5 s old, or one with nothing in front before it, counts as a URL visit.
    // Otherwise, a switch from an application with no probe counts as an external link: a browser
    // switched to 0.4 s ago from such an application gives externalLink.
    if (secondsBetween(activation.switchedAt, now()) > externalLinkSeconds)
        return TriggerSource::url;
    if (!activation.previousBundleId)
        return TriggerSource::url;
    if (m_services.probes.isEmpty())
        return TriggerSource::externalLink;
    return m_services.probes.contains(*activation.previousBundleId) ? TriggerSource::url
                                                                    : TriggerSource::externalLink;
}

} // namespace halvex
