#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include "engine/MilestonePlanning.h"
#include "engine/Milestones.h"
#include "platform/UserNotificationCenter.h"

namespace platform {
class UserDefaults;
}

namespace halvex {

class NotificationScheduling;
class StreakEngine;

// Plans one notification for each milestone still ahead of a streak (7, 14,
// 30, 60, 90, 180 and 365 whole days after its start). Identifiers follow
// from the streak and the day, so planning again replaces the requests, and
// those of streaks that are gone can be found. The desktop's centre holds
// the requests for as long as the process runs, and the application plans
// them all again at launch. New requests are added only while notifications
// are authorized; but a run that ends (a reset, a deletion) loses its
// requests at once, whatever the authorization. When a plan finds
// notifications unauthorized and nothing of the streak's run waiting in the
// centre (none could be planned yet), what falls due of the run from then
// on is owed: the next plan that may add adds it too, due at once, so that
// the centre sends it then. Main thread only.
//
// What falls due while the application is not running is owed the same
// way: the end of the run leaves every streak planned in it owed from then
// on, and what is owed is kept in the user defaults, so that the next
// start's plan sends it. A request that fell due and has not gone out yet
// (no server took it) stays owed from the moment it fell due: a plan builds
// it anew, from the streak as it is then and in the language of then, and
// the end of the run leaves it owed; one already on its way to the server
// is left to it, and counts as sent once the server takes it. Of all a
// streak is owed, only its
// latest milestone reached goes out: one notification, not a pile (a clock
// corrected by years included). The milestones that went out are kept in
// the user defaults too, so that none is sent twice in a run of a streak,
// whatever the clock does after. A run that ends without its end (a kill)
// leaves nothing owed.
//
// The composition root builds one over the shared NotificationManager, calls
// bind() with the engine, hands it to the engine as its milestone planning,
// and calls rescheduleAll() with the engine's streaks when the interface is
// installed (which prunes first).
class MilestoneScheduler final : public QObject, public MilestonePlanning {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    using Flag = std::function<bool()>;
    using StreakList = std::vector<std::shared_ptr<Streak>>;

    static constexpr const auto &milestoneDays = halvex::milestoneDays;
    static constexpr qint64 secondsPerDay = 86400;
    static inline const QString identifierPrefix = QStringLiteral("halvex.milestone.");
    // The user defaults' key of what is owed: a dictionary from the streak's
    // id (canonical, upper case) to the moment its milestones are owed from.
    static inline const QString owedKey = QStringLiteral("MilestonesOwedSince");
    // The user defaults' key of what went out: a dictionary from the
    // streak's id to {"startedAt": the run's start, "day": its latest milestone sent}.
    static inline const QString sentKey = QStringLiteral("MilestonesSent");

    using Bounds = MilestoneBounds;

    // `clock` gives the current time; `soundEnabled` is read each time a
    // request is built. What is owed is kept in `memory` for the next start
    // (none: it ends with the process). Both must outlive the scheduler.
    MilestoneScheduler(NotificationScheduling &notificationManager, Clock clock, Flag soundEnabled,
                       platform::UserDefaults *memory = nullptr, QObject *parent = nullptr);
    ~MilestoneScheduler() override;
    Q_DISABLE_COPY_MOVE(MilestoneScheduler)

    // Follows the engine for as long as both live: a reset or deleted streak
    // loses its requests at once, and a reset one is planned again from its
    // new start. Call once.
    void bind(StreakEngine &engine);

    // Authorized: replaces the streak's milestone requests by one for each
    // milestone strictly after now (none when its notifications are off),
    // and one, due at once, for the latest milestone owed. Unauthorized:
    // adds nothing, and removes the requests of any other run than the
    // streak's current one (all of them when its notifications are off).
    // A streak deleted before this finishes is left with no requests. Failed
    // adds are dropped; the other milestones still go in.
    QFuture<void> schedule(const std::shared_ptr<Streak> &streak) override;
    // Removes the streak's milestone requests through the notification
    // manager; nothing of its run is owed any more.
    void cancelMilestones(const QUuid &streakId) override;
    // The run ends: what falls due from now on of each streak planned in
    // this run, and what fell due and did not go out, is owed to the next
    // start. Nothing planned before is looked at any more.
    void runEnded();
    // The centre says a request has gone out: that milestone, and every
    // earlier one of its streak's run, is never sent again.
    void notificationDelivered(const platform::NotificationRequest &request);
    // Once any pass still under way has finished: pruneOrphans() with the
    // list, then each streak in list order, one after the other.
    QFuture<void> rescheduleAll(const StreakList &streaks);
    // Removes the pending milestone requests of every streak not in the list,
    // and logs how many were pending and how many removed. Other requests
    // (the weekly digest's) stay. What was owed to the others goes.
    QFuture<void> pruneOrphans(const StreakList &keeping);

    // Removes the streak's milestone requests from the centre at once.
    static void cancelNotifications(
        const QUuid &streakId,
        platform::UserNotificationCenter &center = platform::UserNotificationCenter::current());

    // None from 365 days on.
    static std::optional<Bounds> milestoneBounds(qint64 days);

    // "halvex.milestone.<upper-case id>.<day>".
    static QString milestoneIdentifier(const QUuid &streakId, int day);
    static QStringList milestoneIdentifiers(const QUuid &streakId);
    // The streak id of a milestone identifier (either letter case); none
    // for any other identifier.
    static std::optional<QUuid> streakId(const QString &milestoneIdentifier);

    // The texts of a milestone's notification.
    static QString milestoneTitle(int day);
    static QString milestoneBody(const QString &streakName);

private:
    struct Plan;
    // Unauthorized: adds nothing, and keeps only what was planned for the
    // run that goes on.
    void refuse(const std::shared_ptr<Plan> &plan, const std::shared_ptr<QPromise<void>> &done);
    // Adds the milestones from `index` on that fall strictly after `after`.
    void addFrom(const std::shared_ptr<Plan> &plan, std::size_t index, const QDateTime &after,
                 const std::shared_ptr<QPromise<void>> &done);
    void scheduleEach(const std::shared_ptr<StreakList> &streaks, std::size_t index,
                      const std::shared_ptr<QPromise<void>> &done);
    // Writes m_refusedSince and m_sent to the memory, and at once: a run
    // that ends without quitting must not find a milestone owed that went out.
    void remember();
    // The requests of the streak this run added are gone from the centre,
    // but for those `keeping` names.
    void forgetAdded(const QUuid &streakId, const QSet<QString> &keeping = {});
    // The identifiers of what this run added that is on its way to the server.
    QSet<QString> addedOnTheirWay() const;
    // The earliest request of the streak added in this run that fell due by
    // `now` and has not gone out, leaving out those `passing` names.
    std::optional<QDateTime> dueUnsent(const QUuid &streakId, const QDateTime &now,
                                       const QSet<QString> &passing = {}) const;

    NotificationScheduling &m_notificationManager;
    Clock m_clock;
    Flag m_soundEnabled;
    platform::UserDefaults *m_memory;
    // By streak: when a plan was refused with nothing of the run pending,
    // or the requests were taken back at quit. Milestones of the run that
    // fall due after it are owed. Read from the memory at construction.
    QHash<QUuid, QDateTime> m_refusedSince;
    // The streaks whose milestones this run has added to the centre.
    QSet<QUuid> m_planned;
    // One milestone of one run of a streak.
    struct Milestone {
        QUuid streakId;
        QDateTime runStart;
        qint64 day = 0;
        QDateTime fireAt;
    };
    // By identifier: what this run added and has not gone out, nor been taken back.
    QHash<QString, Milestone> m_added;
    // By streak: the latest milestone sent of the run that began then. Read
    // from the memory at construction.
    QHash<QUuid, Milestone> m_sent;
    // The last rescheduleAll() pass.
    QFuture<void> m_lastPass = QtFuture::makeReadyFuture();
};

} // namespace halvex
