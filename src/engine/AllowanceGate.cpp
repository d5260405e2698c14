/*
 * Decides whether a visit that matched streaks runs as allowance time or fires a trigger, and arms
 * a one-shot timer for when the smallest remaining allowance runs out. evaluate() asks
 * remainingSeconds() for each candidate, which subtracts usedSecondsToday() (stored allowance
 * sessions plus the recorder's open one) from the streak's allowance. Then it either closes the
 * open session and returns a streak to fire for, or opens a session covering every candidate and
 * schedules the expiry. The timer reaches the gate only through a weak pointer to m_self, so it
 * does nothing once the gate is destroyed.
 */
#include "engine/AllowanceGate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/CollisionResolver.h"
#include "model/CalendarDay.h"
#include "model/ModelContext.h"
#include "model/PersistenceController.h"
#include "model/Streak.h"
#include "model/UsageSession.h"

namespace halvex {

namespace {

double secondsBetween(const QDateTime &from, const QDateTime &to)
{
    // Milliseconds over 1000.0 keep fractions of a second. The result is negative when `to`
    // precedes `from`, which callers clamp to zero.
    return from.msecsTo(to) / 1000.0;
}

} // namespace

double usedSecondsToday(const QUuid &streakId, ModelContext &context,
                        const std::optional<OpenAllowance> &openAllowance, const QDateTime &now,
                        const QTimeZone &calendar)
{
    const QDateTime dayStart = calendar::startOfDay(now, calendar);

    // Only sessions ending after the day began are fetched. One that started yesterday is clipped
    // below to its part today: 23:50 to 00:10 counts 600 seconds.
    const Predicate todays =
        Predicate::equal(QStringLiteral("streak"), streakId) &&
        Predicate::equal(QStringLiteral("isAllowance"), true) &&
        Predicate::compare(QStringLiteral("endedAt"), Predicate::Op::greater, dayStart);
    auto rows = context.fetch<UsageSession>(FetchDescriptor<UsageSession>(todays));

    double used = 0.0;
    if (rows) {
        for (const auto &row : *rows) {
            const QDateTime from = std::max(row->startedAt(), dayStart);
            const QDateTime to = std::min(row->endedAt(), now);
            used += std::max(0.0, secondsBetween(from, to));
        }
    }
    // The open session is not stored yet, so it is added from the later of its start and the day's
    // start up to now.
    if (openAllowance && openAllowance->streakIds.contains(streakId))
        used += std::max(0.0, secondsBetween(std::max(openAllowance->startedAt, dayStart), now));
    return used;
}

AllowanceGate::AllowanceGate(PersistenceController &persistence,
                             UsageSessionRecorder &usageRecorder, QTimeZone calendar,
                             std::function<void()> onExpire, platform::TimerScheduler &scheduler)
    : m_persistence(persistence)
    , m_usageRecorder(usageRecorder)
    , m_calendar(std::move(calendar))
    , m_onExpire(std::move(onExpire))
    , m_scheduler(scheduler)
    , m_self(std::make_shared<AllowanceGate *>(this))
{}

AllowanceGate::~AllowanceGate()
{
    invalidateTimer();
}

std::optional<double> AllowanceGate::remainingSeconds(const Streak &streak, const QDateTime &now)
{
    const std::optional<OpenAllowance> open = m_usageRecorder.openAllowance();
    // A streak without allowance gives nullopt, which evaluate() treats as blocked.
    if (!streak.allowanceEnabled())
        return std::nullopt;
    const double used =
        usedSecondsToday(streak.id(), m_persistence.mainContext(), open, now, m_calendar);
    // Example: 15 minutes gives 900 seconds; 700 used leaves 200. Once over the allowance, the
    // result is clamped to 0.
    return std::max(0.0, streak.allowanceMinutes() * secondsPerMinute - used);
}

std::shared_ptr<Streak>
AllowanceGate::evaluate(const std::vector<std::shared_ptr<Streak>> &candidates,
                        const std::shared_ptr<Streak> &winner, const Target &target,
                        const QDateTime &now)
{
    // With nothing to judge, the resolver's choice stands unchanged, even when it is null.
    if (candidates.empty() || !winner)
        return winner;

    std::vector<std::shared_ptr<Streak>> blocked;
    double minRemaining = std::numeric_limits<double>::infinity();
    for (const auto &candidate : candidates) {
        const std::optional<double> remaining = remainingSeconds(*candidate, now);
        // The smallest remaining time becomes the timer delay. With 200 and 50 seconds left, the
        // timer fires after 50.5 seconds.
        if (!remaining || *remaining <= 0.0)
            blocked.push_back(candidate);
        else
            minRemaining = std::min(minRemaining, *remaining);
    }

    if (!blocked.empty()) {
        // Commit the allowance time used so far before the trigger fires.
        if (const auto open = m_usageRecorder.openAllowance()) {
            // The open session is closed only when it covers one of these candidates. A session
            // for unrelated streaks keeps running.
            const bool coversCandidate =
                std::any_of(candidates.begin(), candidates.end(),
                            [&](const auto &c) { return open->streakIds.contains(c->id()); });
            if (coversCandidate)
                m_usageRecorder.closeOpen();
        }
        // When every candidate is blocked, the resolver's original winner is kept.
        if (blocked.size() == candidates.size())
            return winner;
        // Only the streaks without allowance left compete.
        if (auto chosen = CollisionResolver::resolve(blocked))
            return chosen;
        return winner;
    }

    // The winner is among the candidates, so the set holds each id once. The session is then
    // counted in usedSecondsToday() for every candidate.
    QSet<QUuid> covered{winner->id()};
    for (const auto &candidate : candidates)
        covered.insert(candidate->id());
    m_usageRecorder.begin(winner->id(), target.matchedDomain, target.matchedBundleId, target.source,
                          true, covered);
    scheduleExpiryTimer(minRemaining, candidates);
    // Null tells the caller that no trigger fires for this visit.
    return nullptr;
}

void AllowanceGate::setCalendar(const QTimeZone &calendar, const QDateTime &now)
{
    m_calendar = calendar;
    // With no timer armed, only the zone changes.
    if (!m_timer)
        return;
    // A timed streak whose allowance has been turned off gives nullopt and is skipped. If all are
    // skipped, the armed timer is left as it is. Zero left arms a timer of just the margin.
    double minRemaining = std::numeric_limits<double>::infinity();
    for (const auto &streak : m_timed) {
        if (const std::optional<double> remaining = remainingSeconds(*streak, now))
            minRemaining = std::min(minRemaining, *remaining);
    }
    // Its expiry then looks at the window in front again, as always.
    if (std::isfinite(minRemaining))
        scheduleExpiryTimer(minRemaining, m_timed);
}

void AllowanceGate::scheduleExpiryTimer(double seconds,
                                        std::vector<std::shared_ptr<Streak>> streaks)
{
    // Invalidating first keeps at most one timer armed, and it clears m_timed before the new list
    // is moved in.
    invalidateTimer();
    m_timed = std::move(streaks);
    std::weak_ptr<AllowanceGate *> self = m_self;
    m_timer = m_scheduler.scheduleOnce(seconds + expiryMargin, [self] {
        if (auto gate = self.lock())
            (*gate)->handleExpiry();
    });
}

void AllowanceGate::handleExpiry()
{
    // It has fired: dropped, not invalidated.
    m_timer.reset();
    // The state is cleared before the callback, so a re-evaluation inside m_onExpire can arm a
    // fresh timer without it being wiped afterwards.
    m_timed.clear();
    if (m_onExpire)
        m_onExpire();
}

void AllowanceGate::invalidateTimer()
{
    // Also run by the destructor, so a timer still pending never fires for a dead gate's state.
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
    m_timed.clear();
}

} // namespace halvex
