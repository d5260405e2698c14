/*
 * Records the bypasses of a streak's trigger as BypassUsage rows in the main context. A one-hour
 * pause also marks the streak paused and arms a one-shot timer that tries to end it. Each public
 * bypass goes through use(), which is stage() followed by settle() with the save's result; callers
 * that save together with their own changes call the two halves themselves. "Today" for the
 * free-pass and open-anyway counts is the DayClock's now in m_calendar. Timer callbacks reach the
 * controller through a weak pointer to m_self and do nothing once it is destroyed.
 */
#include "engine/BypassController.h"

#include "model/BypassUsage.h"
#include "model/CalendarDay.h"
#include "model/DayClock.h"
#include "model/ModelContext.h"
#include "model/PersistenceController.h"
#include "model/Streak.h"
#include "model/TriggerEvent.h"
#include "platform/Log.h"

namespace halvex {

namespace {

// The calendar day holding `now`, as long as the zone makes it (23 or 25
// hours across a daylight-saving change).
struct Day {
    QDateTime start;
    QDateTime end;
};

Day today(const QDateTime &now, const QTimeZone &calendar)
{
    Day day{calendar::startOfDay(now, calendar), calendar::startOfNextDay(now, calendar)};
    // If the zone gives no valid start for the next day, the day is taken as 24 hours from its
    // start.
    if (!day.end.isValid())
        day.end = day.start.addSecs(86400);
    return day;
}

Predicate within(const QString &field, const Day &day)
{
    // The interval is half-open: a row stamped exactly at the next day's start belongs to that
    // next day.
    return Predicate::compare(field, Predicate::Op::greaterOrEqual, day.start) &&
           Predicate::compare(field, Predicate::Op::less, day.end);
}

// These strings are stored as the row's kind. canUseFreePass() counts the rows with
// dailyFreePassKind.
const QString &kindOf(BypassController::Bypass bypass)
{
    switch (bypass) {
    case BypassController::Bypass::pauseOneHour:
        return BypassController::pauseOneHourKind;
    case BypassController::Bypass::freePass:
        return BypassController::dailyFreePassKind;
    case BypassController::Bypass::externalLink:
        // externalLink falls through to the return after the switch. That return also serves any
        // value outside the enum.
        break;
    }
    return BypassController::externalLinkKind;
}

// Named in the log as the calls that make them.
const char *operationOf(BypassController::Bypass bypass)
{
    switch (bypass) {
    case BypassController::Bypass::pauseOneHour:
        return "pauseOneHour";
    case BypassController::Bypass::freePass:
        return "useFreePass";
    case BypassController::Bypass::externalLink:
        break;
    }
    return "useExternalLink";
}

} // namespace

BypassController::BypassController(PersistenceController &persistence, const DayClock &dayClock,
                                   QTimeZone calendar, platform::TimerScheduler &scheduler)
    : m_persistence(persistence)
    , m_dayClock(dayClock)
    , m_calendar(std::move(calendar))
    , m_scheduler(scheduler)
    , m_self(std::make_shared<BypassController *>(this))
{}

BypassController::~BypassController() = default;

std::shared_ptr<Streak> BypassController::lookUp(const QUuid &streakId)
{
    auto fetched = m_persistence.mainContext().fetch<Streak>(
        FetchDescriptor<Streak>(Predicate::equal(QStringLiteral("id"), streakId)));
    // A failed fetch and no match both give null. When several rows match, the first is used.
    if (!fetched || fetched->empty())
        return nullptr;
    return fetched->front();
}

bool BypassController::pauseOneHour(const QUuid &streakId)
{
    return use(streakId, Bypass::pauseOneHour);
}

bool BypassController::use(const QUuid &streakId, Bypass bypass)
{
    const std::optional<Staged> staged = stage(streakId, bypass);
    // Nothing is saved when staging refused, and the result is false.
    return staged && settle(*staged, m_persistence.mainContext().save());
}

std::optional<BypassController::Staged> BypassController::stage(const QUuid &streakId,
                                                                Bypass bypass)
{
    auto streak = lookUp(streakId);
    if (!streak)
        return std::nullopt;
    // A panel may have offered the pass under another day or zone.
    if (bypass == Bypass::freePass && !canUseFreePass(streakId))
        return std::nullopt;
    const QDateTime now = m_dayClock.now();
    std::optional<QDateTime> expiresAt;
    if (bypass == Bypass::pauseOneHour) {
        // Example: now 14:20 gives a pause until 15:20. The same expiry is written on the usage
        // row, and other kinds get none.
        expiresAt = now.addSecs(static_cast<qint64>(pauseSeconds));
        streak->setIsPaused(true);
        streak->setPausedUntil(expiresAt);
        streak->setUpdatedAt(now);
    }
    // Each use gets a fresh id, so repeated bypasses each add their own row.
    auto usage = std::make_shared<BypassUsage>(QUuid::createUuid(), kindOf(bypass), now, expiresAt);
    usage->setStreak(streak);
    m_persistence.mainContext().insert(usage);
    return Staged{streakId, bypass};
}

bool BypassController::settle(const Staged &staged, const SaveResult &saved)
{
    if (!saved) {
        // The log line is built from the call's name, for example "useFreePass save failed: %s".
        const QByteArray format = QByteArray(operationOf(staged.bypass)) + " save failed: %s";
        platform::log::persistence().error(format.constData(),
                                           {saved.error().localizedDescription()});
        return false;
    }
    // Only a pause needs more after the save: the free pass and external link are complete once
    // stored.
    if (staged.bypass != Bypass::pauseOneHour)
        return true;
    // Never cancelled: a resumed or re-paused streak is simply found not
    // (yet) expired when this runs.
    std::weak_ptr<BypassController *> self = m_self;
    // The timer is armed only after a successful save, so a pause that failed to store has no
    // auto-resume pending.
    m_scheduler.scheduleOnce(pauseSeconds, [self, streakId = staged.streakId] {
        if (auto controller = self.lock())
            (*controller)->autoResume(streakId);
    });
    return true;
}

void BypassController::autoResume(const QUuid &streakId)
{
    auto streak = lookUp(streakId);
    // A streak deleted during the pause needs nothing ended.
    if (!streak)
        return;
    endPauseIfExpired(*streak);
    // Saves even when the pause had not expired, and logs a failure under "pause auto-resume".
    m_persistence.mainContext().saveOrLog(platform::log::persistence(), "pause auto-resume");
}

void BypassController::endPauseIfExpired(Streak &streak)
{
    if (!streak.isPaused())
        return;
    // A pause with no end date lasts until resume() clears it.
    if (!streak.pausedUntil())
        return; // paused until resumed
    // The pause ends when its end time is at or before now: with pausedUntil and now both 15:20,
    // the streak resumes.
    if (*streak.pausedUntil() <= m_dayClock.now()) {
        streak.setIsPaused(false);
        streak.setPausedUntil(std::nullopt);
    }
}

bool BypassController::resume(const QUuid &streakId)
{
    auto streak = lookUp(streakId);
    if (!streak)
        return false;
    // Clears the pause whether or not the streak was paused, and stamps updatedAt, which
    // endPauseIfExpired() does not.
    streak->setIsPaused(false);
    streak->setPausedUntil(std::nullopt);
    streak->setUpdatedAt(m_dayClock.now());
    return m_persistence.mainContext().saveOrLog(platform::log::persistence(), "resume");
}

bool BypassController::useFreePass(const QUuid &streakId)
{
    return use(streakId, Bypass::freePass);
}

bool BypassController::useExternalLink(const QUuid &streakId)
{
    return use(streakId, Bypass::externalLink);
}

bool BypassController::canUseFreePass(const QUuid &streakId)
{
    auto streak = lookUp(streakId);
    // A missing streak, or one that disallows the pass, returns false before any count is run.
    if (!streak || !streak->allowDailyFreePass())
        return false;
    const Day day = today(m_dayClock.now(), m_calendar);
    const Predicate usedToday = Predicate::equal(QStringLiteral("streak"), streakId) &&
                                Predicate::equal(QStringLiteral("kindRaw"), dailyFreePassKind) &&
                                within(QStringLiteral("usedAt"), day);
    auto count = m_persistence.mainContext().fetchCount(FetchDescriptor<BypassUsage>(usedToday));
    // A failed read counts as no use: the pass stays available.
    return !count || *count == 0;
}

int BypassController::openAnywayCountToday(const QUuid &streakId)
{
    const Day day = today(m_dayClock.now(), m_calendar);
    const Predicate openedToday =
        within(QStringLiteral("firedAt"), day) &&
        Predicate::equal(QStringLiteral("streak"), streakId) &&
        Predicate::equal(QStringLiteral("outcomeRaw"), raw(TriggerOutcome::openAnyway));
    auto count = m_persistence.mainContext().fetchCount(FetchDescriptor<TriggerEvent>(openedToday));
    // A failed count reads as zero opens.
    return count ? static_cast<int>(*count) : 0;
}

} // namespace halvex
