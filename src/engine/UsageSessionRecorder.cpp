/*
 * Records how long a blocked target stays in use, then writes that time as UsageSession rows.
 * begin opens an in-memory session or keeps the one already open, and closeOpen or flushIfStale
 * hands the finished session to commit. commit writes one row per covered streak that can still be
 * fetched, saves the main context, and then notifies listeners. The clock is injected, and every
 * start and end time is read from it unless the caller passes an end time.
 */
#include "engine/UsageSessionRecorder.h"

#include <algorithm>

#include "engine/NotificationHub.h"
#include "model/ModelContext.h"
#include "model/PersistenceController.h"
#include "model/Streak.h"
#include "model/UsageSession.h"
#include "platform/Log.h"

namespace halvex {

UsageSessionRecorder::UsageSessionRecorder(PersistenceController &persistence, Clock clock)
    : m_persistence(persistence)
    , m_clock(std::move(clock))
{}

void UsageSessionRecorder::begin(const QUuid &streakId, const std::optional<QString> &matchedDomain,
                                 const std::optional<QString> &matchedBundleId,
                                 TriggerSource source, bool isAllowance,
                                 const QSet<QUuid> &coveredStreakIds)
{
    if (m_open) {
        const OpenSession &current = *m_open;
        // The trigger source is left out of the comparison, so the same target reached another way
        // keeps its session.
        const bool same = current.streakId == streakId && current.matchedDomain == matchedDomain &&
                          current.matchedBundleId == matchedBundleId &&
                          current.isAllowance == isAllowance &&
                          current.coveredStreakIds == coveredStreakIds;
        if (same) {
            // For the same session, the only thing that can happen is a commit once it has run
            // past the stale limit.
            flushIfStale(m_clock());
            return;
        }
        // A different target ends the current session at the clock's time before the new one
        // starts.
        closeOpen();
    }

    OpenSession session;
    session.streakId = streakId;
    session.matchedDomain = matchedDomain;
    session.matchedBundleId = matchedBundleId;
    session.source = source;
    session.isAllowance = isAllowance;
    session.coveredStreakIds = coveredStreakIds;
    session.startedAt = m_clock();
    m_open = std::move(session);
}

void UsageSessionRecorder::flushIfStale(const QDateTime &now)
{
    if (!m_open)
        return;
    // Example: a session started at 09:00 and checked at 17:00 has run 28800 s, which is not below
    // the limit, so it is committed.
    if (m_open->startedAt.msecsTo(now) / 1000.0 < staleAfterSeconds)
        return;
    // Cleared before the commit: a failed commit still leaves the recorder idle.
    const OpenSession session = std::move(*m_open);
    m_open.reset();
    commit(session, now);
}

void UsageSessionRecorder::closeOpen()
{
    if (m_open)
        closeOpen(m_clock());
}

void UsageSessionRecorder::closeOpen(const QDateTime &endedAt)
{
    if (!m_open)
        return;
    // The session is moved out and cleared before the commit, so a failing commit never leaves it
    // open.
    const OpenSession session = std::move(*m_open);
    m_open.reset();
    commit(session, endedAt);
}

std::optional<OpenAllowance> UsageSessionRecorder::openAllowance() const
{
    if (!m_open || !m_open->isAllowance)
        return std::nullopt;
    return OpenAllowance{m_open->coveredStreakIds, m_open->startedAt};
}

void UsageSessionRecorder::commit(const OpenSession &session, const QDateTime &endedAt)
{
    // A clock set back while the session ran must not leave a row that ends
    // before it starts; such a session counts as no time at all.
    const QDateTime end = std::max(endedAt, session.startedAt);
    // Example: a session that ran 2.5 s is below the 3 s minimum and is dropped, unless it is an
    // allowance, which is written at any length.
    const double duration = session.startedAt.msecsTo(end) / 1000.0;
    if (!session.isAllowance && duration < minimumTriggerSeconds)
        return;

    // The chosen streak first, then the others in a fixed order.
    QList<QUuid> others;
    for (const QUuid &id : session.coveredStreakIds) {
        if (id != session.streakId)
            others << id;
    }
    // Ordering by the upper-cased string gives the same order whatever order the QSet yields its
    // ids in.
    std::sort(others.begin(), others.end(), [](const QUuid &a, const QUuid &b) {
        return a.toString(QUuid::WithoutBraces).toUpper() <
               b.toString(QUuid::WithoutBraces).toUpper();
    });
    // The chosen streak always comes first, even when it is not in the covered set.
    QList<QUuid> ids{session.streakId};
    ids << others;

    ModelContext &context = m_persistence.mainContext();
    int written = 0;
    for (const QUuid &id : ids) {
        auto fetched = context.fetch<Streak>(
            FetchDescriptor<Streak>(Predicate::equal(QStringLiteral("id"), id)));
        // A streak that is gone is skipped, and the other streaks still get their rows.
        if (!fetched || fetched->empty())
            continue;
        // Each row gets a fresh id but shares the same start, end and duration.
        auto row = std::make_shared<UsageSession>(QUuid::createUuid(), session.startedAt, end,
                                                  duration, raw(session.source));
        row->setMatchedDomain(session.matchedDomain);
        row->setMatchedBundleId(session.matchedBundleId);
        row->setIsAllowance(session.isAllowance);
        row->setStreak(fetched->front());
        context.insert(row);
        ++written;
    }

    // When no streak was found, nothing is saved and no notification is sent.
    if (written == 0) {
        platform::log::usage().error("usage session commit: streak not found");
        return;
    }
    if (!context.saveOrLog(platform::log::usage(), "usage session"))
        return;
    // Listeners are told only after a successful save.
    emit NotificationHub::shared().didCommitSession();
}

} // namespace halvex
