#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QFuture>
#include <QObject>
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

// Keeps at most one weekly digest pending, for the next Sunday at 18:00. Its
// text is fixed when the request is built, so the request is built again
// whenever it may have changed. A digest that was pending when the requests
// were taken back at quit is owed, and kept so in the user defaults: when
// the next start comes within a day of a Sunday 18:00 that passed meanwhile,
// that digest goes out at once, as it read then, and once. Main thread only.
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
    // The user defaults' key of the moment a digest is owed from.
    static inline const QString owedKey = QStringLiteral("WeeklyDigestOwedSince");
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
    // Every pending request is being taken back, as the application quits:
    // a digest pending now is owed from now on to the next start.
    void pendingRetracted();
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
    // The Sunday 18:00 missed less than a day before `now`, and after the
    // digest came to be owed; then nothing is owed any more.
    std::optional<QDateTime> takeMissed(const QDateTime &now);

    NotificationScheduling &m_notificationManager;
    PersistenceController &m_persistence;
    StreakEngine &m_engine;
    Clock m_clock;
    QTimeZone m_timeZone;
    Flag m_soundEnabled;
    Flag m_digestEnabled;
    platform::UserDefaults *m_memory;
    std::optional<QDateTime> m_lastScheduledAt;
    // Whether the latest reschedule left a digest pending.
    bool m_pending = false;
    // Tells a reschedule that waited whether a later one has begun since.
    quint64 m_generation = 0;
};

} // namespace halvex
