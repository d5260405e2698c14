/*
 * Derives the statistics window's figures from a streak engine and builds the time window and
 * query for recent step-back events. compute walks the engine's streaks once. Along the way it
 * sums day counts, keeps the longest current run or recorded best, the earliest creation and the
 * soonest upcoming milestone among unpaused streaks. nextMilestoneDay then sets the bar scale from
 * the top current count. stepBackCutoff yields a UTC instant that recentStepBacksFetch uses as the
 * lower bound of its filter.
 */
#include "stats/StatsMetrics.h"

#include <algorithm>

#include "engine/StreakEngine.h"
#include "model/CalendarDay.h"
#include "model/TriggerEvent.h"

namespace halvex {

std::optional<qint64> nextMilestoneDay(qint64 days)
{
    // upper_bound needs milestoneDays sorted ascending; it finds the first value greater than
    // days, so a streak standing exactly on a milestone aims at the following one.
    const auto next = std::upper_bound(milestoneDays.begin(), milestoneDays.end(), days);
    if (next == milestoneDays.end())
        return std::nullopt;
    return *next;
}

qint64 barScaleDays(qint64 topDays)
{
    // Once no milestone lies above topDays, the scale is the run itself, with 1 as a floor so a
    // count of 0 never gives a scale of 0.
    return nextMilestoneDay(topDays).value_or(std::max<qint64>(topDays, 1));
}

StatsMetrics StatsMetrics::compute(const StreakEngine &engine)
{
    StatsMetrics metrics;
    qint64 topDays = 0;
    bool first = true;
    for (const auto &streak : engine.streaks()) {
        const qint64 days = engine.days(*streak);
        metrics.totalCleanDays += days;
        // The current run counts even when it exceeds the recorded best.
        const qint64 longest = std::max(days, streak->bestDays());
        metrics.longestStreakDays = first ? longest : std::max(metrics.longestStreakDays, longest);
        topDays = first ? days : std::max(topDays, days);
        first = false;
        if (!metrics.earliestStreakCreation ||
            streak->createdAt() < *metrics.earliestStreakCreation)
            metrics.earliestStreakCreation = streak->createdAt();

        // A paused streak is skipped only for the milestone; the sums and creation date above
        // already include it.
        if (engine.pausedUntilIfActive(*streak))
            continue;
        const std::optional<qint64> target = nextMilestoneDay(days);
        if (!target)
            continue;
        // Counts fixed spans of secondsPerDay from the start, not calendar days in a zone.
        const QDateTime date = streak->startedAt().addSecs(*target * StreakEngine::secondsPerDay);
        // Strictly earlier: on a tie the streak found first keeps it.
        if (!metrics.nextMilestone || date < metrics.nextMilestone->date)
            metrics.nextMilestone = UpcomingMilestone{streak->name(), *target, date};
    }
    // Without streaks the top count is 0 and the bars measure a week.
    metrics.barScaleDays = halvex::barScaleDays(topDays);
    return metrics;
}

QDateTime stepBackCutoff(const QDateTime &now, const QTimeZone &zone)
{
    return calendar::localDate(now, zone).addDays(-7).startOfDay(zone).toUTC();
}

FetchDescriptor<TriggerEvent> recentStepBacksFetch(const QDateTime &cutoff)
{
    using Op = Predicate::Op;
    // Both conditions must hold: the outcome is matched by its stored raw value, and firedAt is
    // inclusive of the cutoff.
    return {Predicate::compare(QStringLiteral("firedAt"), Op::greaterOrEqual, cutoff) &&
            Predicate::equal(QStringLiteral("outcomeRaw"), raw(TriggerOutcome::stepBack))};
}

} // namespace halvex
