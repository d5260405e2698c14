#include "platform/DBusUserNotificationCenter.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QPointer>
#include <QPromise>
#include <QSet>
#include <QVariantMap>

#include "platform/DBusNoOwner.h"
#include "platform/Log.h"

namespace platform {

namespace {

const QString applicationName = QStringLiteral("Halvex");

bool guiApplicationIsActive()
{
    return qGuiApp && QGuiApplication::applicationState() == Qt::ApplicationActive;
}

// The call never reached a server: none owns the name, none could be
// started, or the bus itself is gone or could not be reached. A call that
// got no answer may have been shown, and is not tried again.
bool foundNoServer(const QDBusError &error)
{
    return DBusNoOwner::matches(error) || error.type() == QDBusError::Disconnected ||
           error.type() == QDBusError::NoServer;
}

template <class T> QFuture<T> readyFuture(T value)
{
    QPromise<T> promise;
    promise.start();
    promise.addResult(std::move(value));
    promise.finish();
    return promise.future();
}

} // namespace

DBusUserNotificationCenter::DBusUserNotificationCenter(QDBusConnection connection, int timeoutMs,
                                                       QObject *parent)
    : DBusUserNotificationCenter(Options{}, std::move(connection), timeoutMs, parent)
{}

DBusUserNotificationCenter::DBusUserNotificationCenter(Options options, QDBusConnection connection,
                                                       int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_connection(std::move(connection))
    , m_timeoutMs(timeoutMs)
    , m_clock(options.clock ? std::move(options.clock) : &QDateTime::currentDateTimeUtc)
    , m_scheduler(options.scheduler ? *options.scheduler : TimerScheduler::live())
    , m_isApplicationActive(options.isApplicationActive ? std::move(options.isApplicationActive)
                                                        : &guiApplicationIsActive)
    , m_recheckSeconds(std::max(options.recheckSeconds, 1.0))
{}

DBusUserNotificationCenter::~DBusUserNotificationCenter()
{
    if (m_timer)
        m_timer->invalidate();
}

QFuture<bool> DBusUserNotificationCenter::serverAnswers()
{
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> future = promise->future();
    if (!m_connection.isConnected()) {
        promise->addResult(false);
        promise->finish();
        return future;
    }
    // A server that is installed but not running is started by the bus.
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(service), QString::fromLatin1(path), QString::fromLatin1(interface),
        QStringLiteral("GetServerInformation"));
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call, m_timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [promise](QDBusPendingCallWatcher *finished) {
                const QDBusPendingReply<QString, QString, QString, QString> reply = *finished;
                if (reply.isError()) {
                    log::kit("Permissions")
                        .debug("no notification server: %s", {reply.error().message()});
                }
                promise->addResult(!reply.isError());
                promise->finish();
                finished->deleteLater();
            });
    return future;
}

QFuture<NotificationAuthorizationStatus> DBusUserNotificationCenter::authorizationStatus()
{
    return serverAnswers().then([](bool answers) {
        return answers ? NotificationAuthorizationStatus::authorized
                       : NotificationAuthorizationStatus::denied;
    });
}

QFuture<bool> DBusUserNotificationCenter::requestAuthorization(NotificationAuthorizationOptions)
{
    return serverAnswers();
}

QFuture<UserNotificationCenter::Added>
DBusUserNotificationCenter::add(const NotificationRequest &request)
{
    if (request.identifier.isEmpty() || !request.deliveryDate.isValid())
        return readyFuture<Added>(unexpected(NotificationError::invalidRequest));
    removePendingNotificationRequests({request.identifier});
    m_pending.append(request);
    // Past already: out now, before anything could take it back unsent.
    // What waits for a server stays: it may be built anew before it goes.
    if (request.deliveryDate <= m_clock())
        deliver(false);
    else
        arm();
    return readyFuture<Added>({});
}

void DBusUserNotificationCenter::takeBack(
    const std::function<bool(const NotificationRequest &)> &which)
{
    m_held.removeIf(which);
    for (auto posted = m_posting.begin(); posted != m_posting.end();) {
        if (!which(posted->request)) {
            ++posted;
        } else if (posted->sent) {
            posted->takenBack = true;
            ++posted;
        } else {
            posted = m_posting.erase(posted);
        }
    }
    if (m_pending.removeIf(which) > 0)
        arm();
}

void DBusUserNotificationCenter::removePendingNotificationRequests(const QStringList &identifiers)
{
    takeBack([&](const NotificationRequest &p) { return identifiers.contains(p.identifier); });
}

QList<NotificationRequest> DBusUserNotificationCenter::requestsOnTheirWay() const
{
    QList<NotificationRequest> posted;
    for (const Posting &posting : m_posting) {
        if (posting.sent)
            posted << posting.request;
    }
    return posted;
}

void DBusUserNotificationCenter::removeAllPendingNotificationRequests()
{
    takeBack([](const NotificationRequest &) { return true; });
    arm();
}

void DBusUserNotificationCenter::getPendingNotificationRequests(
    std::function<void(const QList<NotificationRequest> &)> completion)
{
    // Later, as the callers expect, with the list as it is now.
    QMetaObject::invokeMethod(
        this,
        [completion = std::move(completion), pending = m_held + m_pending] { completion(pending); },
        Qt::QueuedConnection);
}

void DBusUserNotificationCenter::arm()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
    if (m_pending.isEmpty())
        return;
    const auto earliest =
        std::min_element(m_pending.cbegin(), m_pending.cend(), [](const auto &a, const auto &b) {
            return a.deliveryDate < b.deliveryDate;
        });
    // The timer's clock stops while the computer sleeps and its range ends
    // after some 24 days: wait no longer than the recheck, then read the
    // wall clock again.
    const double wait = double(m_clock().msecsTo(earliest->deliveryDate)) / 1000.0;
    m_timer = m_scheduler.scheduleOnce(std::clamp(wait, 0.0, m_recheckSeconds),
                                       [this] { deliverDueRequests(); });
}

void DBusUserNotificationCenter::deliverDueRequests()
{
    deliver(true);
}

void DBusUserNotificationCenter::deliver(bool held)
{
    const QDateTime now = m_clock();
    // Those that found no server before are tried again first.
    QList<NotificationRequest> due =
        held ? std::exchange(m_held, {}) : QList<NotificationRequest>{};
    for (const auto &request : std::as_const(m_pending)) {
        if (request.deliveryDate <= now)
            due.append(request);
    }
    m_pending.removeIf([&](const auto &p) { return p.deliveryDate <= now; });
    std::stable_sort(due.begin(), due.end(),
                     [](const auto &a, const auto &b) { return a.deliveryDate < b.deliveryDate; });
    // Of a thread, the latest says what the earlier ones would: no pile.
    QSet<QString> threads;
    for (qsizetype i = due.size(); i-- > 0;) {
        const QString thread = due.at(i).threadIdentifier;
        if (thread.isEmpty())
            continue;
        if (threads.contains(thread))
            due.removeAt(i);
        else
            threads.insert(thread);
    }
    arm();
    for (const auto &request : std::as_const(due))
        present(request);
}

void DBusUserNotificationCenter::present(const NotificationRequest &request)
{
    const quint64 post = ++m_posts;
    m_posting.insert(post, {request});
    if (!m_delegate || !m_isApplicationActive()) {
        send(post, request.playsSound);
        return;
    }
    QPointer<DBusUserNotificationCenter> self(this);
    m_delegate->willPresent(request, [self, post](NotificationPresentationOptions options) {
        if (!self)
            return;
        if (options.testFlag(NotificationPresentationOption::banner))
            self->send(post, options.testFlag(NotificationPresentationOption::sound));
        else if (self->m_posting.contains(post))
            self->delivered(self->m_posting.take(post).request);
    });
}

void DBusUserNotificationCenter::send(quint64 post, bool withSound)
{
    // Taken back while the delegate decided: it belongs to nothing now.
    const auto posting = m_posting.find(post);
    if (posting == m_posting.end())
        return;
    posting->sent = true;
    const NotificationRequest *posted = &posting->request;
    QVariantMap hints;
    if (withSound)
        hints.insert(QStringLiteral("sound-name"), QString::fromLatin1(defaultSoundName));
    else
        hints.insert(QStringLiteral("suppress-sound"), true);
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                       QString::fromLatin1(interface), QStringLiteral("Notify"));
    // app_name, replaces_id, app_icon, summary, body, actions, hints,
    // expire_timeout (-1: the server's own).
    call << applicationName << 0U << QString() << posted->title << posted->body << QStringList()
         << hints << -1;
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call, m_timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, post](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                const Posting posting = m_posting.take(post);
                if (reply.isError() && !foundNoServer(reply.error()))
                    log::app().error("notification not delivered: %s", {reply.error().message()});
                if (reply.isError() && foundNoServer(reply.error())) {
                    // Not gone: taken back meanwhile, it waits for nothing.
                    if (posting.takenBack)
                        return;
                    log::app().info("no notification server: %s waits for one",
                                    {posting.request.identifier});
                    m_held.append(posting.request);
                    return;
                }
                // Taken back or not, the server has it: whoever planned it is told.
                delivered(posting.request);
            });
}

void DBusUserNotificationCenter::delivered(const NotificationRequest &request)
{
    if (m_observer)
        m_observer(request);
}

UserNotificationCenter &UserNotificationCenter::current()
{
    // Kept to the end of the process: the bus may be gone before statics are.
    static auto *center = new DBusUserNotificationCenter;
    return *center;
}

} // namespace platform
