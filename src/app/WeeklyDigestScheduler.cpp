#include "app/WeeklyDigestScheduler.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <QPromise>
#include <QStringList>

#include "app/NotificationScheduling.h"
#include "engine/StreakEngine.h"
#include "kit/FutureRace.h"
#include "model/PersistenceController.h"
#include "platform/UserDefaults.h"

namespace halvex {

namespace {

// qtTrId takes the count as an int and leaves a negative one unwritten; a
// streak whose start lies ahead (a clock set back) shows 0 days.
int pluralCount(qint64 n)
{
    return int(std::clamp<qint64>(n, 0, std::numeric_limits<int>::max()));
}

} // namespace

WeeklyDigestScheduler::WeeklyDigestScheduler(NotificationScheduling &notificationManager,
                                             PersistenceController &persistence,
                                             StreakEngine &engine, Clock clock, QTimeZone timeZone,
                                             Flag soundEnabled, Flag digestEnabled,
                                             platform::UserDefaults *memory, QObject *parent)
    : QObject(parent)
    , m_notificationManager(notificationManager)
    , m_persistence(persistence)
    , m_engine(engine)
    , m_clock(std::move(clock))
    , m_timeZone(std::move(timeZone))
    , m_soundEnabled(std::move(soundEnabled))
    , m_digestEnabled(std::move(digestEnabled))
    , m_memory(memory)
{
    if (m_memory) {
        m_sentWeek =
            QDate::fromString(m_memory->stringValue(sentWeekKey).value_or(QString()), Qt::ISODate);
    }
}

WeeklyDigestScheduler::~WeeklyDigestScheduler() = default;

void WeeklyDigestScheduler::runEnded()
{
    if (!m_memory)
        return;
    const QDateTime now = m_clock();
    // One on its way may have been shown: it is not sent again.
    const QSet<QDate> onTheirWay = weeksOnTheirWay();
    QDate owed = owedWeek();
    const auto owe = [&](const QDate &week) {
        if (week.isValid() && isOwed(week) && !onTheirWay.contains(week) &&
            (!owed.isValid() || week < owed))
            owed = week;
    };
    owe(m_dueWeek);
    if (m_pending)
        owe(m_nextWeek);
    // Due and handed over, and neither taken by a server nor built anew.
    for (auto handed = m_handedOver.cbegin(); handed != m_handedOver.cend(); ++handed) {
        if (std::min(handed.key(), fireDateOf(handed.value())) <= now)
            owe(handed.value());
    }
    if (!owed.isValid())
        return;
    m_memory->remove(owedSinceKey);
    m_memory->setValue(owedKey, owed.toString(Qt::ISODate));
    m_memory->synchronize();
}

void WeeklyDigestScheduler::notificationDelivered(const platform::NotificationRequest &request)
{
    if (request.identifier != missedDigestIdentifier && request.identifier != digestIdentifier)
        return;
    // The week it was planned for, whatever was planned since.
    const QDate week = m_handedOver.take(request.deliveryDate);
    if (!week.isValid() || !isOwed(week))
        return;
    m_sentWeek = week;
    if (m_memory) {
        m_memory->setValue(sentWeekKey, week.toString(Qt::ISODate));
        m_memory->synchronize();
    }
    for (QDate *planned : {&m_dueWeek, &m_nextWeek}) {
        if (planned->isValid() && !isOwed(*planned))
            *planned = QDate();
    }
    m_handedOver.removeIf(
        [this](QMap<QDateTime, QDate>::iterator handed) { return !isOwed(handed.value()); });
}

QSet<QDate> WeeklyDigestScheduler::weeksOnTheirWay() const
{
    QSet<QDate> weeks;
    for (const auto &request : m_notificationManager.requestsOnTheirWay()) {
        if (request.identifier == missedDigestIdentifier || request.identifier == digestIdentifier)
            if (const QDate week = m_handedOver.value(request.deliveryDate); week.isValid())
                weeks.insert(week);
    }
    return weeks;
}

QDate WeeklyDigestScheduler::owedWeek() const
{
    if (!m_memory)
        return {};
    if (m_memory->contains(owedKey))
        return QDate::fromString(m_memory->stringValue(owedKey).value_or(QString()), Qt::ISODate);
    // An earlier version's moment: the week whose 18:00 came next.
    if (const std::optional<QDateTime> since = m_memory->dateValue(owedSinceKey))
        return weekOf(nextDigestFireDate(*since, m_timeZone));
    return {};
}

void WeeklyDigestScheduler::forgetOwed()
{
    if (!m_memory || (!m_memory->contains(owedKey) && !m_memory->contains(owedSinceKey)))
        return;
    m_memory->remove(owedKey);
    m_memory->remove(owedSinceKey);
    m_memory->synchronize();
}

std::optional<QDate> WeeklyDigestScheduler::takeMissed(const QDateTime &now)
{
    const QDate owed = owedWeek();
    forgetOwed();
    if (!owed.isValid())
        return std::nullopt;
    // At most one Sunday 18:00 lies within a day; a later week than the one
    // owed was owed too, as the run that ended would have planned it.
    const QDateTime missed = nextDigestFireDate(now.addSecs(-missedWithinSeconds), m_timeZone);
    if (missed > now || weekOf(missed) < owed)
        return std::nullopt;
    return weekOf(missed);
}

QDateTime WeeklyDigestScheduler::fireDateOf(const QDate &sunday) const
{
    return QDateTime(sunday, QTime(18, 0), m_timeZone).toUTC();
}

QDate WeeklyDigestScheduler::weekOf(const QDateTime &fireDate) const
{
    return fireDate.toTimeZone(m_timeZone).date();
}

void WeeklyDigestScheduler::bind(StreakEngine &engine)
{
    const auto rebuild = [this] {
        QMetaObject::invokeMethod(
            this, [this] { reschedule(); }, Qt::QueuedConnection);
    };
    connect(&engine, &StreakEngine::resetSubject, this, rebuild);
    connect(&engine, &StreakEngine::deleteSubject, this, rebuild);
}

QFuture<void> WeeklyDigestScheduler::reschedule()
{
    m_lastScheduledAt = m_clock();
    const quint64 generation = ++m_generation;
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> finished = done->future();

    // Handed over before: what is on its way is the server's to answer; what
    // fell due and did not go out (no server took it, or a change of zone
    // passed its 18:00) is still owed, as a missed one; the rest is planned
    // anew.
    const QSet<QDate> onTheirWay = weeksOnTheirWay();
    m_handedOver.removeIf([&](QMap<QDateTime, QDate>::iterator handed) {
        if (onTheirWay.contains(handed.value()))
            return false;
        if (isOwed(handed.value()) && fireDateOf(handed.value()) <= *m_lastScheduledAt)
            m_dueWeek = std::max(m_dueWeek, handed.value());
        return true;
    });
    m_notificationManager.removePending({digestIdentifier});
    // A plan that ends here leaves nothing pending.
    const auto nothingPending = [this] {
        m_pending = false;
        m_nextWeek = QDate();
    };
    if (!m_digestEnabled()) {
        nothingPending();
        m_dueWeek = QDate();
        m_notificationManager.removePending({missedDigestIdentifier});
        // Nothing is owed while it is off.
        forgetOwed();
        done->finish();
        return finished;
    }
    fennimar::whenFinished(
        m_notificationManager.authorizationStatus(), this,
        [this, generation, done,
         nothingPending](const QFuture<NotificationScheduling::Status> &status) {
            // A later reschedule has removed the digest and decides alone;
            // going on could bring back a digest just switched off.
            if (generation != m_generation) {
                done->finish();
                return;
            }
            if (status.resultCount() == 0 ||
                !NotificationScheduling::allowsScheduling(status.result())) {
                nothingPending();
                done->finish();
                return;
            }
            const QDateTime now = m_clock();
            const QSet<QDate> onTheirWay = weeksOnTheirWay();
            if (const std::optional<QDate> missed = takeMissed(now))
                m_dueWeek = std::max(m_dueWeek, *missed);
            if (m_dueWeek.isValid() && (!isOwed(m_dueWeek) || onTheirWay.contains(m_dueWeek)))
                m_dueWeek = QDate();
            if (m_dueWeek.isValid()) {
                // What that week said, in the words of now. Due already, so
                // it goes out at once.
                const QDateTime missed = fireDateOf(m_dueWeek);
                if (const auto then = WeeklyDigestContent::compute(
                        m_engine.streaks(), m_persistence.mainContext(), missed, m_timeZone)) {
                    platform::NotificationRequest request = makeDigestRequest(*then, missed);
                    request.identifier = missedDigestIdentifier;
                    m_handedOver.insert(request.deliveryDate, m_dueWeek);
                    m_notificationManager.add(request);
                } else {
                    m_dueWeek = QDate();
                }
            }
            const auto result = WeeklyDigestContent::compute(
                m_engine.streaks(), m_persistence.mainContext(), now, m_timeZone);
            if (!result) {
                nothingPending();
                done->finish();
                return;
            }
            // The next Sunday whose digest has not gone out, nor goes now.
            QDateTime next = nextDigestFireDate(now, m_timeZone);
            while (!isOwed(weekOf(next)) || weekOf(next) <= m_dueWeek ||
                   onTheirWay.contains(weekOf(next)))
                next = nextDigestFireDate(next, m_timeZone);
            const QDate week = weekOf(next);
            const auto request = makeDigestRequest(*result, next);
            m_handedOver.insert(request.deliveryDate, week);
            // A failed add leaves no digest; there is nothing to tell.
            fennimar::whenFinished(m_notificationManager.add(request), this,
                                   [this, generation, done,
                                    week](const QFuture<NotificationScheduling::Added> &added) {
                                       if (generation == m_generation) {
                                           m_pending =
                                               added.resultCount() > 0 && added.result().hasValue();
                                           m_nextWeek = m_pending ? week : QDate();
                                       }
                                       done->finish();
                                   });
        });
    return finished;
}

QFuture<void> WeeklyDigestScheduler::rescheduleIfStale()
{
    // A clock gone back counts as recent until it passes the last time again.
    if (m_lastScheduledAt &&
        double(m_lastScheduledAt->msecsTo(m_clock())) / 1000.0 < staleAfterSeconds)
        return QtFuture::makeReadyFuture();
    return reschedule();
}

void WeeklyDigestScheduler::setTimeZone(const QTimeZone &timeZone)
{
    if (timeZone == m_timeZone)
        return;
    m_timeZone = timeZone;
    // Only a run that has scheduled before has a digest to move.
    if (m_lastScheduledAt)
        reschedule();
}

QDateTime WeeklyDigestScheduler::nextDigestFireDate(const QDateTime &after,
                                                    const QTimeZone &timeZone)
{
    const QDate today = after.toTimeZone(timeZone).date();
    // dayOfWeek: Monday 1 ... Sunday 7.
    QDate sunday = today.addDays(7 - today.dayOfWeek());
    for (int week = 0; week < 2; ++week, sunday = sunday.addDays(7)) {
        const QDateTime candidate(sunday, QTime(18, 0), timeZone);
        if (candidate.isValid() && candidate > after)
            return candidate.toUTC();
    }
    return after.addSecs(secondsPerWeek).toUTC();
}

platform::NotificationRequest
WeeklyDigestScheduler::makeDigestRequest(const WeeklyDigestContent::Result &result,
                                         const QDateTime &fireDate) const
{
    return {digestIdentifier, digestTitle(), digestBody(result), fireDate.toUTC(),
            m_soundEnabled()};
}

QString WeeklyDigestScheduler::digestTitle()
{
    //% "Your week in streaks"
    return qtTrId("notification.weeklyDigest.title");
}

QString WeeklyDigestScheduler::digestBody(const WeeklyDigestContent::Result &result)
{
    QStringList lines;
    for (const auto &entry : result.topStreaks) {
        //% "%1: %n\u00a0days"
        lines << qtTrId("notification.weeklyDigest.body.streak", pluralCount(entry.days))
                     .arg(entry.name);
    }
    if (result.mostResistedName && result.mostResistedCount >= 1) {
        //% "Most resisted: %1 (%n steps back)"
        lines << qtTrId("notification.weeklyDigest.body.resisted",
                        pluralCount(result.mostResistedCount))
                     .arg(*result.mostResistedName);
    }
    return lines.join(u'\n');
}

} // namespace halvex
