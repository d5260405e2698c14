/*
 * Keeps the last notification permission read from the probe and announces it only when it
 * changes. Every new status comes from refresh, which reads the probe and passes the result to
 * publish. Requests, server changes, polling and activations of the application all end in a
 * refresh. request lets every caller share one running requestAndRefresh and races it against a
 * timeout whose fallback is another refresh. refreshWithRetry, used on activation, reads once more
 * after the retry delay when the first read finds no grant.
 */
#include "kit/NotificationAuthorizationCenter.h"

#include <QPointer>
#include <QPromise>

#include "kit/AppActiveRefreshObserver.h"
#include "kit/FutureRace.h"
#include "kit/PermissionRefreshDriver.h"
#include "kit/SystemNotificationAuthorizationProbe.h"
#include "platform/Log.h"
#include "platform/NotificationServerWatch.h"

namespace fennimar {

NotificationAuthorizationCenter::NotificationAuthorizationCenter(QObject *parent)
    : NotificationAuthorizationCenter(Configuration{}, parent)
{}

NotificationAuthorizationCenter::NotificationAuthorizationCenter(Configuration configuration,
                                                                 QObject *parent)
    : QObject(parent)
    , m_probe(configuration.probe ? std::move(configuration.probe)
                                  : std::make_shared<SystemNotificationAuthorizationProbe>())
    , m_settings(std::move(configuration.settings))
    , m_retryDelay(configuration.retryDelay)
    , m_scheduler(configuration.scheduler ? *configuration.scheduler
                                          : platform::TimerScheduler::live())
{
    if (configuration.refreshOnForeground) {
        m_foregroundRefresher =
            std::make_unique<AppActiveRefreshObserver>([this] { refreshWithRetry(); });
    }
    // Queued so the first read starts once the event loop runs, after the constructor has returned
    // and the caller has had the chance to connect to statusChanged.
    if (configuration.refreshNow)
        QMetaObject::invokeMethod(
            this, [this] { refresh(); }, Qt::QueuedConnection);
}

NotificationAuthorizationCenter::~NotificationAuthorizationCenter() = default;

bool NotificationAuthorizationCenter::countsAsGranted(Status status)
{
    return status == Status::authorized || status == Status::provisional;
}

void NotificationAuthorizationCenter::publish(Status status)
{
    // An equal status returns here, so repeated reads (such as polling every 2 s) emit nothing.
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged(status);
}

QFuture<void> NotificationAuthorizationCenter::refresh()
{
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    // A cancelled read, or one without a result, leaves the status as it was; done finishes in
    // both cases, so whoever waits on this refresh still goes on.
    whenFinished(m_probe->currentStatus(), this, [this, done](const QFuture<Status> &read) {
        if (!read.isCanceled() && read.resultCount() > 0)
            publish(read.result());
        done->finish();
    });
    return done->future();
}

QFuture<NotificationAuthorizationCenter::Status>
NotificationAuthorizationCenter::requestAndRefresh(Options options)
{
    auto answer = std::make_shared<QPromise<Status>>();
    answer->start();
    // The probe's answer is not trusted: the status read after it is.
    whenFinished(m_probe->request(options), this, [this, answer](const QFuture<bool> &) {
        // The answer is the status after this re-read, so it is what publish stored and not the
        // probe's bool.
        whenFinished(refresh(), this, [this, answer](const QFuture<void> &) {
            answer->addResult(m_status);
            answer->finish();
        });
    });
    return answer->future();
}

QFuture<bool> NotificationAuthorizationCenter::requestGranted(Options options)
{
    return requestAndRefresh(options).then([](Status status) { return countsAsGranted(status); });
}

QFuture<NotificationAuthorizationCenter::Status>
NotificationAuthorizationCenter::request(Options options, double timeout)
{
    // With no request or a finished one, a new request starts with these options; otherwise the
    // running one is joined.
    if (!isRequestInFlight())
        m_inFlightRequest = requestAndRefresh(options);
    // The fallback refreshes and then returns m_status as just read: with a timeout of 2.0, a
    // caller still waiting after 2 s gets that fresh read while the shared request goes on.
    return firstOrTimeout<Status>(*m_inFlightRequest, timeout, m_scheduler, this,
                                  [this] { return refresh().then([this] { return m_status; }); });
}

void NotificationAuthorizationCenter::followServer(platform::NotificationServerWatch &watch)
{
    connect(&watch, &platform::NotificationServerWatch::serverAppeared, this,
            [this] { refresh(); });
    connect(&watch, &platform::NotificationServerWatch::serverVanished, this,
            [this] { refresh(); });
}

void NotificationAuthorizationCenter::startPolling()
{
    // Created on the first start and kept afterwards; each start is one acquire, matched by one
    // release in stopPolling.
    if (!m_pollDriver) {
        m_pollDriver = std::make_unique<PermissionRefreshDriver>(
            pollInterval, [this] { refresh(); }, m_scheduler);
    }
    m_pollDriver->acquire();
}

void NotificationAuthorizationCenter::stopPolling()
{
    // Before any start there is no driver, so a stop does nothing.
    if (m_pollDriver)
        m_pollDriver->release();
}

bool NotificationAuthorizationCenter::isPolling() const
{
    return m_pollDriver && m_pollDriver->isActive();
}

bool NotificationAuthorizationCenter::openSystemSettings()
{
    if (m_settings.open(platform::DesktopSettingsPage::notifications))
        return true;
    platform::log::kit("Permissions")
        .info("no notification settings of this desktop could be opened");
    return false;
}

void NotificationAuthorizationCenter::refreshWithRetry()
{
    whenFinished(refresh(), this, [this](const QFuture<void> &) {
        // A granted status needs no second look.
        if (countsAsGranted(m_status))
            return;
        // The QPointer guards the delayed read: if the centre is destroyed during the retry delay,
        // the scheduled step does nothing.
        m_scheduler.scheduleOnce(m_retryDelay, [self = QPointer(this)] {
            if (self)
                self->refresh();
        });
    });
}

} // namespace fennimar
