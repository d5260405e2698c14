#include "app/MilestoneScheduler.h"

#include <algorithm>
#include <utility>

#include <QPromise>
#include <QSet>

#include "app/NotificationScheduling.h"
#include "engine/StreakEngine.h"
#include "kit/FutureRace.h"
#include "model/Streak.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "platform/UtcText.h"

namespace halvex {

using fennimar::whenFinished;

// What planning reads of the streak, copied before the first wait: the
// record may change or go while the centre answers.
struct MilestoneScheduler::Plan {
    std::shared_ptr<Streak> streak;
    QUuid id;
    QString name;
    QDateTime startedAt;
    bool notificationsEnabled = false;

    bool streakExists() const { return !streak->isDeleted(); }
    // Elapsed seconds, not calendar days: a change to or from summer time
    // moves the hour on the wall clock.
    QDateTime fireTime(qint64 day) const { return startedAt.addSecs(day * secondsPerDay); }
    // Where planning starts in the table: at the latest milestone owed (due
    // after `after` and by `now`), else at the first.
    std::size_t latestOwed(const QDateTime &after, const QDateTime &now) const
    {
        std::size_t latest = 0;
        for (std::size_t index = 0; index < milestoneDays.size(); ++index) {
            const QDateTime fireAt = fireTime(milestoneDays[index]);
            if (fireAt > after && fireAt <= now)
                latest = index;
        }
        return latest;
    }
};

MilestoneScheduler::MilestoneScheduler(NotificationScheduling &notificationManager, Clock clock,
                                       Flag soundEnabled, platform::UserDefaults *memory,
                                       QObject *parent)
    : QObject(parent)
    , m_notificationManager(notificationManager)
    , m_clock(std::move(clock))
    , m_soundEnabled(std::move(soundEnabled))
    , m_memory(memory)
{
    if (!m_memory)
        return;
    const auto moment = [](const QVariant &text) {
        return QDateTime::fromString(text.toString(), Qt::ISODateWithMs).toUTC();
    };
    const QVariantMap owed = m_memory->dictionaryValue(owedKey).value_or(QVariantMap());
    for (auto entry = owed.cbegin(); entry != owed.cend(); ++entry) {
        const QUuid id = QUuid::fromString(entry.key());
        const QDateTime since = moment(entry.value());
        if (!id.isNull() && since.isValid())
            m_refusedSince.insert(id, since);
    }
    const QVariantMap sent = m_memory->dictionaryValue(sentKey).value_or(QVariantMap());
    for (auto entry = sent.cbegin(); entry != sent.cend(); ++entry) {
        const QUuid id = QUuid::fromString(entry.key());
        const QVariantMap latest = entry.value().toMap();
        const QDateTime runStart = moment(latest.value(QStringLiteral("startedAt")));
        const qint64 day = latest.value(QStringLiteral("day")).toLongLong();
        if (!id.isNull() && runStart.isValid() && day > 0)
            m_sent.insert(id, {id, runStart, day, {}});
    }
}

MilestoneScheduler::~MilestoneScheduler() = default;

void MilestoneScheduler::runEnded()
{
    const QDateTime now = m_clock();
    // One on its way may have been shown: it is not sent again.
    const QSet<QString> onTheirWay = addedOnTheirWay();
    m_added.removeIf([&](QHash<QString, Milestone>::iterator added) {
        return onTheirWay.contains(added.key());
    });
    for (const QUuid &id : std::as_const(m_planned)) {
        QDateTime since = now;
        // It fell due and no server took it: owed from then.
        if (const auto due = dueUnsent(id, now))
            since = std::min(since, due->addMSecs(-1));
        const auto known = m_refusedSince.constFind(id);
        m_refusedSince.insert(id, known == m_refusedSince.cend() ? since : std::min(*known, since));
    }
    m_planned.clear();
    m_added.clear();
    remember();
}

void MilestoneScheduler::notificationDelivered(const platform::NotificationRequest &request)
{
    // Planned for this very moment: a run begun since may use the identifier.
    const auto added = m_added.constFind(request.identifier);
    if (added == m_added.cend() || added->fireAt != request.deliveryDate)
        return;
    const Milestone sent = *added;
    // The earlier ones of the run, left out when the latest went with them, are done too.
    m_added.removeIf([&](QHash<QString, Milestone>::iterator other) {
        return other->streakId == sent.streakId && other->runStart == sent.runStart &&
               other->day <= sent.day;
    });
    const auto known = m_sent.constFind(sent.streakId);
    if (known != m_sent.cend() && known->runStart == sent.runStart && known->day >= sent.day)
        return;
    m_sent.insert(sent.streakId, sent);
    remember();
}

void MilestoneScheduler::forgetAdded(const QUuid &streakId, const QSet<QString> &keeping)
{
    m_added.removeIf([&](QHash<QString, Milestone>::iterator added) {
        return added->streakId == streakId && !keeping.contains(added.key());
    });
}

QSet<QString> MilestoneScheduler::addedOnTheirWay() const
{
    QSet<QString> identifiers;
    for (const auto &request : m_notificationManager.requestsOnTheirWay()) {
        const auto added = m_added.constFind(request.identifier);
        if (added != m_added.cend() && added->fireAt == request.deliveryDate)
            identifiers.insert(request.identifier);
    }
    return identifiers;
}

std::optional<QDateTime> MilestoneScheduler::dueUnsent(const QUuid &streakId, const QDateTime &now,
                                                       const QSet<QString> &passing) const
{
    std::optional<QDateTime> earliest;
    for (auto added = m_added.cbegin(); added != m_added.cend(); ++added) {
        if (added->streakId == streakId && added->fireAt <= now && !passing.contains(added.key()) &&
            (!earliest || added->fireAt < *earliest))
            earliest = added->fireAt;
    }
    return earliest;
}

void MilestoneScheduler::remember()
{
    if (!m_memory)
        return;
    // Our own date text: this is also written while the process exits.
    const auto key = [](const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); };
    QVariantMap owed;
    for (auto entry = m_refusedSince.cbegin(); entry != m_refusedSince.cend(); ++entry)
        owed.insert(key(entry.key()), platform::utcText(entry.value()));
    QVariantMap sent;
    for (const Milestone &latest : std::as_const(m_sent)) {
        sent.insert(key(latest.streakId),
                    QVariantMap{{QStringLiteral("startedAt"), platform::utcText(latest.runStart)},
                                {QStringLiteral("day"), latest.day}});
    }
    for (const auto &[name, value] : {std::pair{owedKey, owed}, std::pair{sentKey, sent}}) {
        if (value.isEmpty())
            m_memory->remove(name);
        else
            m_memory->setValue(name, value);
    }
    m_memory->synchronize();
}

void MilestoneScheduler::bind(StreakEngine &engine)
{
    connect(&engine, &StreakEngine::resetSubject, this,
            [this](const std::shared_ptr<Streak> &streak) {
                // The ended run's milestones go at once, the new run's follow.
                cancelMilestones(streak->id());
                QMetaObject::invokeMethod(
                    this, [this, streak] { schedule(streak); }, Qt::QueuedConnection);
            });
    connect(&engine, &StreakEngine::deleteSubject, this,
            [this](const QUuid &id) { cancelMilestones(id); });
}

void MilestoneScheduler::cancelMilestones(const QUuid &streakId)
{
    m_planned.remove(streakId);
    forgetAdded(streakId);
    const bool owed = m_refusedSince.remove(streakId);
    if (m_sent.remove(streakId) || owed)
        remember();
    m_notificationManager.removePending(milestoneIdentifiers(streakId));
}

QFuture<void> MilestoneScheduler::schedule(const std::shared_ptr<Streak> &streak)
{
    auto plan = std::make_shared<Plan>(Plan{streak, streak->id(), streak->name(),
                                            streak->startedAt(), streak->notificationsEnabled()});
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    whenFinished(m_notificationManager.authorizationStatus(), this,
                 [this, plan, done](const QFuture<NotificationScheduling::Status> &status) {
                     if (!plan->streakExists()) {
                         done->finish();
                         return;
                     }
                     if (status.resultCount() == 0 ||
                         !NotificationScheduling::allowsScheduling(status.result())) {
                         refuse(plan, done);
                         return;
                     }
                     const QDateTime now = m_clock();
                     QDateTime after = now;
                     if (m_refusedSince.contains(plan->id)) {
                         after = std::min(m_refusedSince.take(plan->id), now);
                         remember();
                     }
                     // What is on its way is the server's: its answer tells
                     // whether it went, in the words it was sent with.
                     const QSet<QString> onTheirWay = addedOnTheirWay();
                     // What fell due and no server took is built anew, from
                     // the streak and the language as they are now.
                     if (const auto due = dueUnsent(plan->id, now, onTheirWay))
                         after = std::min(after, due->addMSecs(-1));
                     m_notificationManager.removePending(milestoneIdentifiers(plan->id));
                     forgetAdded(plan->id, onTheirWay);
                     if (!plan->notificationsEnabled) {
                         m_planned.remove(plan->id);
                         done->finish();
                         return;
                     }
                     // What went out of this run never goes again, whatever
                     // the clock did since.
                     if (const auto sent = m_sent.constFind(plan->id);
                         sent != m_sent.cend() && sent->runStart == plan->startedAt)
                         after = std::max(after, plan->fireTime(sent->day));
                     for (const QString &identifier : onTheirWay) {
                         const Milestone going = m_added.value(identifier);
                         if (going.streakId == plan->id && going.runStart == plan->startedAt)
                             after = std::max(after, going.fireAt);
                     }
                     m_planned.insert(plan->id);
                     addFrom(plan, plan->latestOwed(after, now), after, done);
                 });
    return done->future();
}

void MilestoneScheduler::refuse(const std::shared_ptr<Plan> &plan,
                                const std::shared_ptr<QPromise<void>> &done)
{
    if (!plan->notificationsEnabled) {
        // Nothing is owed while they are off.
        m_planned.remove(plan->id);
        forgetAdded(plan->id);
        if (m_refusedSince.remove(plan->id))
            remember();
        m_notificationManager.removePending(milestoneIdentifiers(plan->id));
        done->finish();
        return;
    }
    const QDateTime refusedAt = m_clock();
    whenFinished(m_notificationManager.pendingRequests(), this,
                 [this, plan, refusedAt,
                  done](const QFuture<QList<platform::NotificationRequest>> &pending) {
                     // What was planned for the run that goes on stays, and the
                     // centre sends it when it can; a request timed for another
                     // start belongs to a run that has ended.
                     QStringList ended;
                     bool planned = false;
                     for (const auto &request : pending.resultCount() > 0
                                                    ? pending.result()
                                                    : QList<platform::NotificationRequest>{}) {
                         if (streakId(request.identifier) != plan->id)
                             continue;
                         const qint64 day = request.identifier.section(u'.', -1).toLongLong();
                         if (request.deliveryDate == plan->fireTime(day))
                             planned = true;
                         else
                             ended << request.identifier;
                     }
                     if (!ended.isEmpty()) {
                         m_notificationManager.removePending(ended);
                         for (const QString &identifier : std::as_const(ended))
                             m_added.remove(identifier);
                     }
                     // Nothing of the run waits in the centre: what falls due from
                     // now on is owed to the next plan that may add.
                     if (!planned && !m_refusedSince.contains(plan->id)) {
                         m_refusedSince.insert(plan->id, refusedAt);
                         remember();
                     }
                     done->finish();
                 });
}

void MilestoneScheduler::addFrom(const std::shared_ptr<Plan> &plan, std::size_t index,
                                 const QDateTime &after,
                                 const std::shared_ptr<QPromise<void>> &done)
{
    for (; index < milestoneDays.size(); ++index) {
        const int day = int(milestoneDays[index]);
        const QDateTime fireAt = plan->fireTime(day);
        // Strictly later than now, or than the refusal that left it owed:
        // one already past goes out at once.
        if (fireAt <= after)
            continue;
        // One thread per streak: a clock set forward past several of them
        // brings the latest alone.
        const platform::NotificationRequest request{
            milestoneIdentifier(plan->id, day),
            milestoneTitle(day),
            milestoneBody(plan->name),
            fireAt.toUTC(),
            m_soundEnabled(),
            identifierPrefix + plan->id.toString(QUuid::WithoutBraces).toUpper()};
        // Known before the centre answers: one due at once may be out first.
        m_added.insert(request.identifier, {plan->id, plan->startedAt, day, fireAt});
        whenFinished(m_notificationManager.add(request), this,
                     [this, plan, index, after, done, identifier = request.identifier](
                         const QFuture<NotificationScheduling::Added> &added) {
                         if (added.resultCount() == 0 || !added.result().hasValue())
                             m_added.remove(identifier);
                         if (!plan->streakExists()) {
                             // Whatever went in meanwhile belongs to no streak.
                             m_notificationManager.removePending(milestoneIdentifiers(plan->id));
                             forgetAdded(plan->id);
                             done->finish();
                             return;
                         }
                         addFrom(plan, index + 1, after, done);
                     });
        return;
    }
    done->finish();
}

QFuture<void> MilestoneScheduler::rescheduleAll(const StreakList &streaks)
{
    auto list = std::make_shared<StreakList>(streaks);
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    // One pass after the other (a start plans twice): a later pass would
    // take back a milestone sent due at once before the centre had it out.
    const QFuture<void> before = std::exchange(m_lastPass, done->future());
    whenFinished(before, this, [this, list, done](const QFuture<void> &) {
        whenFinished(pruneOrphans(*list), this,
                     [this, list, done](const QFuture<void> &) { scheduleEach(list, 0, done); });
    });
    return done->future();
}

void MilestoneScheduler::scheduleEach(const std::shared_ptr<StreakList> &streaks, std::size_t index,
                                      const std::shared_ptr<QPromise<void>> &done)
{
    if (index >= streaks->size()) {
        done->finish();
        return;
    }
    whenFinished(schedule((*streaks)[index]), this,
                 [this, streaks, index, done](const QFuture<void> &) {
                     scheduleEach(streaks, index + 1, done);
                 });
}

QFuture<void> MilestoneScheduler::pruneOrphans(const StreakList &keeping)
{
    QSet<QUuid> kept;
    for (const auto &streak : keeping)
        kept.insert(streak->id());
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    whenFinished(m_notificationManager.pendingRequests(), this,
                 [this, kept, done](const QFuture<QList<platform::NotificationRequest>> &pending) {
                     const auto requests = pending.resultCount() > 0
                                               ? pending.result()
                                               : QList<platform::NotificationRequest>{};
                     QStringList orphans;
                     for (const auto &request : requests) {
                         const auto id = streakId(request.identifier);
                         if (id && !kept.contains(*id))
                             orphans << request.identifier;
                     }
                     platform::log::app().info("milestone prune: %ld pending, %ld orphaned",
                                               {long(requests.size()), long(orphans.size())});
                     if (!orphans.isEmpty())
                         m_notificationManager.removePending(orphans);
                     m_planned.removeIf([&](const QUuid &id) { return !kept.contains(id); });
                     m_added.removeIf([&](QHash<QString, Milestone>::iterator added) {
                         return !kept.contains(added->streakId);
                     });
                     const qsizetype owed =
                         m_refusedSince.removeIf([&](QHash<QUuid, QDateTime>::iterator entry) {
                             return !kept.contains(entry.key());
                         });
                     const qsizetype sent =
                         m_sent.removeIf([&](QHash<QUuid, Milestone>::iterator entry) {
                             return !kept.contains(entry.key());
                         });
                     if (owed + sent > 0)
                         remember();
                     done->finish();
                 });
    return done->future();
}

void MilestoneScheduler::cancelNotifications(const QUuid &streakId,
                                             platform::UserNotificationCenter &center)
{
    center.removePendingNotificationRequests(milestoneIdentifiers(streakId));
}

std::optional<MilestoneScheduler::Bounds> MilestoneScheduler::milestoneBounds(qint64 days)
{
    return halvex::milestoneBounds(days);
}

QString MilestoneScheduler::milestoneIdentifier(const QUuid &streakId, int day)
{
    return identifierPrefix + streakId.toString(QUuid::WithoutBraces).toUpper() + u'.' +
           QString::number(day);
}

QStringList MilestoneScheduler::milestoneIdentifiers(const QUuid &streakId)
{
    QStringList identifiers;
    for (const qint64 day : milestoneDays)
        identifiers << milestoneIdentifier(streakId, int(day));
    return identifiers;
}

std::optional<QUuid> MilestoneScheduler::streakId(const QString &milestoneIdentifier)
{
    if (!milestoneIdentifier.startsWith(identifierPrefix))
        return std::nullopt;
    const QStringView rest = QStringView(milestoneIdentifier).mid(identifierPrefix.size());
    const qsizetype dot = rest.lastIndexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    const QStringView text = rest.left(dot);
    // The canonical form only: QUuid would also take braces.
    if (text.size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    if (id.isNull())
        return std::nullopt;
    return id;
}

QString MilestoneScheduler::milestoneTitle(int day)
{
    switch (day) {
    case 7:
        //% "One week strong"
        return qtTrId("notification.milestone.7.title");
    case 14:
        //% "Two weeks strong"
        return qtTrId("notification.milestone.14.title");
    case 30:
        //% "30\u00a0days strong"
        return qtTrId("notification.milestone.30.title");
    case 60:
        //% "60\u00a0days strong"
        return qtTrId("notification.milestone.60.title");
    case 90:
        //% "90\u00a0days strong"
        return qtTrId("notification.milestone.90.title");
    case 180:
        //% "Half a year strong"
        return qtTrId("notification.milestone.180.title");
    case 365:
        //% "A whole year strong"
        return qtTrId("notification.milestone.365.title");
    default:
        return {};
    }
}

QString MilestoneScheduler::milestoneBody(const QString &streakName)
{
    //% "%1 reached a new milestone. Keep going!"
    return qtTrId("notification.milestone.body").arg(streakName);
}

} // namespace halvex
