#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QFuture>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QTimeZone>

#include "app/WeeklyDigestContent.h"
#include "platform/UserNotificationCenter.h"

namespace platform {
class UserDefaults;
}

namespace halvex {

class NotificationScheduling;
class PersistenceController;
class StreakEngine;

// Keeps at most one weekly digest pending, for the next Sunday at 18:00 in
// the zone in force. Its text is fixed when the request is built, so the
// request is built again whenever it may have changed. One digest a week,
// whatever the zone does: the Sunday whose digest went out is kept in the
// user defaults, and that week gets no second one. A digest of this run
// that is due and has not gone out (no server took it, or a change of zone
// passed its 18:00) goes out as a missed one, built anew at each plan; one
// already on its way to the server is left to it, and its week counts as
// sent once the server takes it, whatever was planned since. A digest that
// was pending or due when the run ended (or when the plan under way began)
// is owed by its week, and kept so in the user defaults: when the next start
// comes within a day of the Sunday 18:00 of that week or a later one, in the
// zone in force then, that digest goes out at once, as that week read, and
// once. Main thread only.
//
// The composition root builds one over the shared NotificationManager, calls
// bind() with the engine, reschedule() at launch and when the interface is
// installed, and rescheduleIfStale() from the hourly housekeeping and on wake.
class WeeklyDigestScheduler final : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    using Flag = std::function<bool()>;

    static inline const QString digestIdentifier = QStringLiteral("halvex.weeklyDigest");
    // The one missed while Halvex was not running, sent at the next start:
    // planning the coming one never takes it back.
    static inline const QString missedDigestIdentifier =
        QStringLiteral("halvex.weeklyDigest.missed");
    // The user defaults' key of the Sunday of the first week whose digest
    // is owed, an ISO date.
    static inline const QString owedKey = QStringLiteral("WeeklyDigestOwedWeek");
    // Where earlier versions kept the moment a digest was owed from.
    static inline const QString owedSinceKey = QStringLiteral("WeeklyDigestOwedSince");
    // The user defaults' key of the Sunday whose digest went out last.
    static inline const QString sentWeekKey = QStringLiteral("WeeklyDigestSentWeek");
    // How late a missed digest may still go out.
    static constexpr qint64 missedWithinSeconds = 86400;
    static constexpr double staleAfterSeconds = 21600.0;
    static constexpr qint64 secondsPerWeek = 604800;

    // `engine` gives the streaks, `persistence` their trigger events;
    // `timeZone` places Sunday 18:00 and the digest's week. The flags are
    // read at each use. What is owed is kept in `memory` (none: nothing is
    // owed). Every reference must outlive the scheduler.
    WeeklyDigestScheduler(NotificationScheduling &notificationManager,
                          PersistenceController &persistence, StreakEngine &engine, Clock clock,
                          QTimeZone timeZone, Flag soundEnabled, Flag digestEnabled,
                          platform::UserDefaults *memory = nullptr, QObject *parent = nullptr);
    ~WeeklyDigestScheduler() override;
    Q_DISABLE_COPY_MOVE(WeeklyDigestScheduler)

    // Builds the digest again after every reset and deletion of a streak,
    // for as long as both live. Call once.
    void bind(StreakEngine &engine);

    // Removes the pending digest and, when the digest is on, notifications
    // are authorized and there is something to say, adds a fresh one, and
    // the missed one when it is owed. When reschedules overlap, the latest
    // one decides.
    QFuture<void> reschedule();
    // The run ends: the week of a digest pending now, or due and not gone
    // out, is owed to the next start.
    void runEnded();
    // The centre says a request has gone out: its week gets no other digest.
    void notificationDelivered(const platform::NotificationRequest &request);
    // reschedule() unless the last one of this run is under six hours old.
    QFuture<void> rescheduleIfStale();
    // The system's zone changed: Sunday 18:00 and the digest's week move
    // with it, so a digest that was pending is built again.
    void setTimeZone(const QTimeZone &timeZone);
    // When reschedule() last started (whatever it then found); none before
    // the first in this run.
    const std::optional<QDateTime> &lastScheduledAt() const { return m_lastScheduledAt; }

    // The next Sunday 18:00:00 in `timeZone` strictly after `after`.
    static QDateTime nextDigestFireDate(const QDateTime &after, const QTimeZone &timeZone);
    platform::NotificationRequest makeDigestRequest(const WeeklyDigestContent::Result &result,
                                                    const QDateTime &fireDate) const;
    // One line per top streak, then one for the most resisted streak when it
    // was resisted at least once.
    static QString digestBody(const WeeklyDigestContent::Result &result);
    static QString digestTitle();

private:
    // The Sunday of the Sunday 18:00 missed less than a day before `now`,
    // of the week owed or a later one; then nothing is owed any more.
    std::optional<QDate> takeMissed(const QDateTime &now);
    // The first week owed by an earlier run; invalid for none.
    QDate owedWeek() const;
    void forgetOwed();
    // The weeks whose digest is on its way to the server.
    QSet<QDate> weeksOnTheirWay() const;
    // Sunday 18:00 of that Sunday in the zone in force.
    QDateTime fireDateOf(const QDate &sunday) const;
    QDate weekOf(const QDateTime &fireDate) const;
    // No digest of that week has gone out.
    bool isOwed(const QDate &sunday) const { return !m_sentWeek.isValid() || sunday > m_sentWeek; }

    NotificationScheduling &m_notificationManager;
    PersistenceController &m_persistence;
    StreakEngine &m_engine;
    Clock m_clock;
    QTimeZone m_timeZone;
    Flag m_soundEnabled;
    Flag m_digestEnabled;
    platform::UserDefaults *m_memory;
    std::optional<QDateTime> m_lastScheduledAt;
    // Whether the latest plan left a digest pending. A plan being rebuilt
    // keeps it, and m_nextWeek, until the new one stands.
    bool m_pending = false;
    // The Sunday of the digest pending, and of the one due that has not gone
    // out; invalid for none.
    QDate m_nextWeek;
    QDate m_dueWeek;
    // The week of each digest handed to the centre in this run, by its
    // delivery date, until it goes out or is planned anew.
    QMap<QDateTime, QDate> m_handedOver;
    // The Sunday whose digest went out last; read from the memory.
    QDate m_sentWeek;
    // Tells a reschedule that waited whether a later one has begun since.
    quint64 m_generation = 0;
};

} // namespace halvex
