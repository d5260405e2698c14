/*
 * Acts as the notification centre's delegate, choosing how each notification is presented, and
 * turns the unsaved-changes monitor's signals into desktop notifications. When no authorization
 * centre is given, the constructor builds one that this service owns. willPresent is reached only
 * after installAsDelegate(), and the destructor removes the delegate only if it is still this
 * service. Across the monitor's signals, the m_toldUnsaved flag links a notice of unsaved changes
 * to the later notice that they were saved.
 */
#include "app/NotificationService.h"

#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QPointer>

#include "kit/NotificationAuthorizationCenter.h"
#include "kit/SystemNotificationAuthorizationProbe.h"
#include "model/UnsavedChangesMonitor.h"
#include "ui/UnsavedChangesNotice.h"

namespace halvex {

namespace {

// The built centre probes authorization through `center`, retries after the standard delay, and
// refreshes at once and whenever the application comes to the foreground; `owner` becomes its
// parent and deletes it.
fennimar::NotificationAuthorizationCenter *
ownAuthorization(platform::UserNotificationCenter &center, QObject *owner)
{
    fennimar::NotificationAuthorizationCenter::Configuration configuration;
    configuration.probe = std::make_shared<fennimar::SystemNotificationAuthorizationProbe>(center);
    configuration.retryDelay = fennimar::NotificationAuthorizationCenter::standardRetryDelay;
    configuration.refreshOnForeground = true;
    configuration.refreshNow = true;
    return new fennimar::NotificationAuthorizationCenter(std::move(configuration), owner);
}

} // namespace

NotificationService::NotificationService(platform::UserNotificationCenter &center,
                                         fennimar::NotificationAuthorizationCenter *authorization,
                                         Flag soundEnabled, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_authorization(authorization ? authorization : ownAuthorization(center, this))
    , m_soundEnabled(std::move(soundEnabled))
{}

NotificationService::~NotificationService()
{
    // A delegate installed later by another object is left in place.
    if (m_center.delegate() == this)
        m_center.setDelegate(nullptr);
}

void NotificationService::installAsDelegate()
{
    m_center.setDelegate(this);
}

void NotificationService::followUnsavedChanges(UnsavedChangesMonitor &monitor, Flag toldInWindow,
                                               std::function<QDateTime()> now)
{
    using Reason = UnsavedChangesMonitor::Reason;
    // One identifier: each word takes the place of the one before.
    const auto post = [this, now](const QString &title, const QString &body) {
        (void)m_center.add({QStringLiteral("halvex.unsavedChanges"), title, body, now()});
    };
    // Skipped when the window has already told the user; otherwise the flag is set, so a later
    // stored signal announces the save.
    connect(&monitor, &UnsavedChangesMonitor::unsaved, this,
            [this, post, toldInWindow](Reason why) {
                if (toldInWindow())
                    return;
                m_toldUnsaved = true;
                //% "Changes not stored yet"
                post(qtTrId("unsaved.notification.title"),
                     UnsavedChangesNotice::reasonText(why) + u' ' +
                         UnsavedChangesNotice::retryingText());
            });
    // Leaves the flag alone: a refused change alone never leads to a "Changes saved" notice.
    connect(&monitor, &UnsavedChangesMonitor::refused, this, [post, toldInWindow](Reason why) {
        if (toldInWindow())
            return;
        //% "A change was not stored"
        post(qtTrId("unsaved.notification.refused_title"), UnsavedChangesNotice::reasonText(why));
    });
    connect(&monitor, &UnsavedChangesMonitor::stored, this, [this, post] {
        // Reads and clears the flag in one step, so each notice of unsaved changes gets at most
        // one "Changes saved"; a second stored signal, or one after a notice given only in the
        // window, posts nothing.
        if (!std::exchange(m_toldUnsaved, false))
            return;
        //% "Changes saved"
        post(qtTrId("unsaved.notification.stored_title"), UnsavedChangesNotice::storedText());
    });
}

void NotificationService::willPresent(
    const platform::NotificationRequest &,
    std::function<void(platform::NotificationPresentationOptions)> completion)
{
    // The setting is read where the store lives, on the main thread, and at
    // each delivery: a sound switched off just now applies to the next one.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self = QPointer<NotificationService>(this), completion = std::move(completion)] {
            // The banner is always shown; sound is added only while the service still exists and
            // the setting is on, and completion is called either way, so the centre is always
            // answered.
            platform::NotificationPresentationOptions options =
                platform::NotificationPresentationOption::banner;
            if (self && self->m_soundEnabled())
                options |= platform::NotificationPresentationOption::sound;
            completion(options);
        },
        Qt::QueuedConnection);
}

} // namespace halvex
