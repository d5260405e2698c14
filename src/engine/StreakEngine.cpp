/*
 * Keeps the in-memory streak list and the primary id in step with the store: reload() fetches all
 * streaks by sortOrder, swaps the list in and announces the change. A trigger decision, a reset or
 * a deletion each changes records in the main context, saves, emits on its subject signal and
 * reloads. A one-minute tick, built from re-armed one-shot timers, ends expired pauses through the
 * bypass controller and saves them. A change of time zone is passed to an owned bypass
 * controller's calendar and announced.
 */
#include "engine/StreakEngine.h"

#include <algorithm>

#include <QPointer>

#include "engine/AllowanceGate.h"
#include "engine/BypassController.h"
#include "engine/MilestonePlanning.h"
#include "model/AppSettings.h"
#include "model/DayClock.h"
#include "model/ModelContext.h"
#include "model/PersistenceController.h"
#include "model/Tombstone.h"
#include "model/WhyAnswer.h"
#include "platform/Log.h"
#include "platform/SystemTimeZone.h"

namespace halvex {

namespace {

FetchDescriptor<Streak> allBySortOrder()
{
    // An empty predicate fetches every Streak; the single sort key orders them by ascending
    // sortOrder.
    return FetchDescriptor<Streak>(Predicate(), {{QStringLiteral("sortOrder"), true}});
}

} // namespace

StreakEngine::StreakEngine(PersistenceController &persistence, const DayClock &dayClock,
                           BypassController *bypassController, platform::TimerScheduler &scheduler,
                           QObject *parent)
    : QObject(parent)
    , m_persistence(persistence)
    , m_dayClock(dayClock)
    , m_bypassController(bypassController)
    , m_scheduler(scheduler)
    , m_openAllowanceProvider([] { return std::optional<OpenAllowance>(); })
{
    // An injected controller is only borrowed. Otherwise one is built and owned here, and only
    // that owned one gets the new zone in followTimeZone().
    if (!m_bypassController) {
        m_ownedBypassController = std::make_unique<BypassController>(
            persistence, dayClock, dayClock.timeZone(), scheduler);
        m_bypassController = m_ownedBypassController.get();
    }
    if (const platform::SystemTimeZone *zone = m_dayClock.timeZoneSource())
        connect(zone, &platform::SystemTimeZone::changed, this, &StreakEngine::followTimeZone);
    // The list is loaded before the first tick, so tick() walks the stored streaks.
    reload();
    startTicking();
}

StreakEngine::~StreakEngine()
{
    if (m_tickTimer)
        m_tickTimer->invalidate();
}

ModelContext &StreakEngine::context() const
{
    return m_persistence.mainContext();
}

void StreakEngine::setOpenAllowanceProvider(OpenAllowanceProvider provider)
{
    // An empty function is replaced by one that returns none, so allowanceRemainingSeconds() can
    // call it without a check.
    if (provider)
        m_openAllowanceProvider = std::move(provider);
    else
        m_openAllowanceProvider = [] { return std::optional<OpenAllowance>(); };
}

StreakEngine::StreakList StreakEngine::fetchAllStreaks() const
{
    auto fetched = context().fetch(allBySortOrder());
    // A failed fetch reads as an empty list, which reload() then publishes like any other.
    return fetched ? std::move(fetched).value() : StreakList();
}

void StreakEngine::reload()
{
    StreakList streaks = fetchAllStreaks();
    std::optional<QUuid> primary;
    // When several streaks are flagged, the first in sortOrder wins; when none is flagged, there
    // is no primary.
    const auto first =
        std::find_if(streaks.begin(), streaks.end(), [](const auto &s) { return s->isPrimary(); });
    if (first != streaks.end())
        primary = (*first)->id();

    // Emitted before the swap, so observers still see the old list at that moment.
    emit objectWillChange();
    m_streaks = std::move(streaks);
    // The records may be the same objects with new values: always announce.
    emit streaksChanged();
    // Announced only on a real change, including a change between none and an id.
    if (primary != m_primaryStreakId) {
        m_primaryStreakId = primary;
        emit primaryStreakIdChanged();
    }
}

qint64 StreakEngine::days(const Streak &streak) const
{
    return m_dayClock.wholeDaysSince(streak.startedAt());
}

std::optional<QDateTime> StreakEngine::pausedUntilIfActive(const Streak &streak) const
{
    const auto &until = streak.pausedUntil();
    // A pause that ends exactly now, or earlier, counts as over even before the tick clears it.
    if (until && *until > m_dayClock.now())
        return until;
    return std::nullopt;
}

std::optional<double> StreakEngine::allowanceRemainingSeconds(const Streak &streak) const
{
    const std::optional<OpenAllowance> open = m_openAllowanceProvider();
    const QDateTime now = m_dayClock.now();
    if (!streak.allowanceEnabled())
        return std::nullopt;
    const double used = usedSecondsToday(streak.id(), context(), open, now, m_dayClock.timeZone());
    // Minutes become seconds, less today's use, floored at 0: 30 minutes with 2000 s used gives
    // max(0, 1800 - 2000) = 0.
    return std::max(0.0, streak.allowanceMinutes() * AllowanceGate::secondsPerMinute - used);
}

void StreakEngine::recordOutcome(const std::shared_ptr<TriggerEvent> &event, TriggerOutcome outcome)
{
    if (!event)
        return;
    const auto streak = event->streak();
    // An event without a streak still gets its outcome stored and sent; nothing else changes for
    // it.
    const QUuid id = streak ? streak->id() : QUuid();
    // The answer and what it changes go into one save: stored apart, a kill
    // between the two saves left an open-anyway counted while the streak
    // kept its days. The panel offers only what the streak allows; only the
    // free pass is checked again, by the bypass controller, as the day or
    // the zone may have changed under the panel.
    std::shared_ptr<Streak> restarted;
    std::optional<BypassController::Staged> bypass;
    if (streak) {
        switch (outcome) {
        case TriggerOutcome::stepBack:
            break;
        case TriggerOutcome::pause:
            bypass = m_bypassController->stage(id, BypassController::Bypass::pauseOneHour);
            break;
        case TriggerOutcome::bypassFreePass:
            bypass = m_bypassController->stage(id, BypassController::Bypass::freePass);
            // Refused: the event stays undecided, nothing is stored or sent.
            if (!bypass)
                return;
            break;
        case TriggerOutcome::bypassExternalLink:
            bypass = m_bypassController->stage(id, BypassController::Bypass::externalLink);
            break;
        case TriggerOutcome::openAnyway:
            restarted = stageReset(id);
            break;
        }
    }
    event->setOutcome(outcome);
    const SaveResult saved = context().save();
    logFailure(saved, "record outcome");
    emit triggerSubject(event);

    if (bypass)
        m_bypassController->settle(*bypass, saved);
    // Only a pause reloads here; a reset reloads through announceReset().
    if (outcome == TriggerOutcome::pause && streak)
        reload();
    if (restarted)
        announceReset(restarted, saved);
}

void StreakEngine::resetStreak(const QUuid &id)
{
    if (const auto streak = stageReset(id))
        announceReset(streak, context().save());
}

std::shared_ptr<Streak> StreakEngine::stageReset(const QUuid &id)
{
    const auto streak = fetchStreak(id);
    if (!streak)
        return nullptr;
    const QDateTime now = m_dayClock.now();
    // A start ahead (a clock set back) breaks a 0-day run: the best stays.
    const qint64 days = DayClock::wholeDaysBetween(streak->startedAt(), now);

    // The tombstone keeps the run's length, its old start, the break time, the newest why-answer
    // and the mode. It is inserted unsaved, so the caller's save stores it together with the
    // restart.
    auto tombstone = std::make_shared<Tombstone>(QUuid::createUuid(), days, streak->startedAt(),
                                                 now, latestWhyAnswer(*streak), streak->modeRaw());
    tombstone->setStreak(streak);
    context().insert(tombstone);

    streak->setBestDays(std::max(streak->bestDays(), days));
    // The pause, if any, outlives the break.
    streak->setStartedAt(now);
    streak->setUpdatedAt(now);
    return streak;
}

void StreakEngine::announceReset(const std::shared_ptr<Streak> &streak, const SaveResult &saved)
{
    logFailure(saved, "resetStreak");
    emit resetSubject(streak);
    reload();
}

void StreakEngine::logFailure(const SaveResult &saved, const char *operation)
{
    if (saved)
        return;
    // The operation name becomes part of the format, for example "resetStreak save failed: %s".
    const QByteArray format = QByteArray(operation) + " save failed: %s";
    platform::log::persistence().error(format.constData(), {saved.error().localizedDescription()});
}

bool StreakEngine::deleteStreak(const QUuid &id)
{
    const auto streak = fetchStreak(id);
    if (!streak)
        return false;
    // Read before removal, because the record is gone from the context afterwards.
    const bool wasPrimary = streak->isPrimary();

    ModelContext &ctx = context();
    ctx.remove(streak);
    if (!ctx.saveOrLog(platform::log::persistence(), "deleteStreak")) {
        // Left pending, the deletion would ride silently on the next save of
        // the context (the minute tick saves), unannounced and with no new
        // primary, while the list still shows the streak. Take it back.
        ctx.restore(streak);
        return false;
    }

    emit deleteSubject(id);
    // Runs only after the deletion is saved; it skips the deleted id in case the fetch still
    // returns that streak.
    if (wasPrimary)
        primaryFallback(id);
    reload();
    return true;
}

void StreakEngine::primaryFallback(const QUuid &excludedId)
{
    const StreakList streaks = fetchAllStreaks();
    const auto settings = AppSettings::fetchOrCreate(context());

    // The first other streak in sortOrder becomes primary; with none left, the setting is cleared.
    const auto next = std::find_if(streaks.begin(), streaks.end(),
                                   [&](const auto &s) { return s->id() != excludedId; });
    if (next != streaks.end()) {
        (*next)->setIsPrimary(true);
        settings->setPrimaryStreakId((*next)->id());
    } else {
        settings->setPrimaryStreakId(std::nullopt);
    }

    // Saved apart from the deletion, so a failure here is only logged and the deletion stands.
    context().saveOrLog(platform::log::persistence(), "primary fallback");
}

void StreakEngine::tick()
{
    // The list as last loaded: a streak created since is picked up at the next reload.
    for (const auto &streak : m_streaks)
        m_bypassController->endPauseIfExpired(*streak);
    context().saveOrLog(platform::log::persistence(), "StreakEngine.tick");
    // There is no reload here: observers are told to re-read day counts and pauses, which move
    // with the clock.
    emit objectWillChange();
}

void StreakEngine::followTimeZone()
{
    if (m_ownedBypassController)
        m_ownedBypassController->setCalendar(m_dayClock.timeZone());
    emit timeZoneChanged();
    // Today's allowance is counted from another midnight now.
    emit objectWillChange();
}

void StreakEngine::startTicking()
{
    if (m_tickTimer)
        m_tickTimer->invalidate();
    QPointer<StreakEngine> self(this);
    // One-shot timers re-armed before each tick make the repeating minute.
    m_tickTimer = m_scheduler.scheduleOnce(tickIntervalSeconds, [self] {
        if (!self)
            return;
        // Re-armed before tick(), so the next minute is already scheduled while this one runs.
        self->startTicking();
        self->tick();
    });
}

std::shared_ptr<Streak> StreakEngine::fetchStreak(const QUuid &id) const
{
    auto fetched =
        context().fetch(FetchDescriptor<Streak>(Predicate::equal(QStringLiteral("id"), id)));
    // A failed fetch and an unknown id both give null; if several streaks share the id, the first
    // is taken.
    if (!fetched || fetched->empty())
        return nullptr;
    return fetched->front();
}

std::optional<QString> StreakEngine::latestWhyAnswer(const Streak &streak)
{
    std::shared_ptr<WhyAnswer> newest;
    for (const auto &event : streak.triggerEvents()) {
        const auto answer = event->whyAnswer();
        // Only a strictly newer answer replaces the current one, so among equal timestamps the
        // first one met stays.
        if (answer && (!newest || answer->createdAt() > newest->createdAt()))
            newest = answer;
    }
    if (!newest)
        return std::nullopt;
    return newest->text();
}

void StreakEngine::planMilestonesAfterEdit(const std::shared_ptr<Streak> &streak)
{
    // Queued to a later turn of the event loop, so planning starts after the current edit has
    // returned. The pointer is read at that point, so a planner set or cleared in the meantime is
    // the one that counts.
    QMetaObject::invokeMethod(
        this,
        [this, streak] {
            if (m_milestonePlanning)
                m_milestonePlanning->schedule(streak);
        },
        Qt::QueuedConnection);
}

} // namespace halvex
