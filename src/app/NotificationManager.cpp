/*
 * Passes each scheduling call straight to the platform notification centre and relays the centre's
 * delivery reports as the delivered signal. The constructor installs the delivery observer and the
 * destructor clears it, so the centre cannot call back into a destroyed manager. pendingRequests
 * turns the centre's callback answer into a future, and followWake ties waking from sleep to
 * delivering due requests.
 */
#include "app/NotificationManager.h"

#include <memory>

#include <QPromise>

#include "engine/SleepWakeObserver.h"

namespace halvex {

NotificationManager::NotificationManager(platform::UserNotificationCenter &center, QObject *parent)
    : QObject(parent)
    , m_center(center)
{
    m_center.setDeliveryObserver(
        [this](const platform::NotificationRequest &request) { emit delivered(request); });
}

NotificationManager::~NotificationManager()
{
    m_center.setDeliveryObserver({});
}

QFuture<NotificationScheduling::Status> NotificationManager::authorizationStatus()
{
    return m_center.authorizationStatus();
}

QFuture<NotificationScheduling::Added>
NotificationManager::add(const platform::NotificationRequest &request)
{
    return m_center.add(request);
}

void NotificationManager::removePending(const QStringList &identifiers)
{
    m_center.removePendingNotificationRequests(identifiers);
}

QList<platform::NotificationRequest> NotificationManager::requestsOnTheirWay() const
{
    return m_center.requestsOnTheirWay();
}

void NotificationManager::removeAllPending()
{
    m_center.removeAllPendingNotificationRequests();
}

QFuture<QList<platform::NotificationRequest>> NotificationManager::pendingRequests()
{
    // Shared with the callback, so the promise outlives this call until the centre answers.
    auto list = std::make_shared<QPromise<QList<platform::NotificationRequest>>>();
    list->start();
    m_center.getPendingNotificationRequests(
        [list](const QList<platform::NotificationRequest> &pending) {
            list->addResult(pending);
            list->finish();
        });
    return list->future();
}

void NotificationManager::followWake(SleepWakeObserver &observer)
{
    // With this manager as the context object, the connection ends when the manager is destroyed.
    connect(&observer, &SleepWakeObserver::didWake, this,
            [this] { m_center.deliverDueRequests(); });
}

} // namespace halvex
