/*
 * Turns the context's save results into user-facing news. A failed save with changes not yet
 * reported queues judge(), which emits refused when nothing is left pending, or unsaved plus a
 * one-shot retry timer when changes remain. Each retry re-runs save(); a successful save, whoever
 * triggered it, ends the wait through saved() and emits stored. m_toldChanges, compared against
 * changeCount(), keeps repeat failures of already-reported changes silent.
 */
#include "model/UnsavedChangesMonitor.h"

#include <QPointer>

#include "model/ModelContext.h"

namespace halvex {

// Parented to the context so that of() finds it as a direct child; starting m_toldChanges at the
// current count means a failure with no new edits since construction is not reported.
UnsavedChangesMonitor::UnsavedChangesMonitor(ModelContext &context,
                                             platform::TimerScheduler &scheduler,
                                             double retrySeconds)
    : QObject(&context)
    , m_context(context)
    , m_scheduler(scheduler)
    , m_retrySeconds(retrySeconds)
    , m_toldChanges(context.changeCount())
{
    connect(&context, &ModelContext::saveFailed, this, &UnsavedChangesMonitor::failed);
    connect(&context, &ModelContext::didSave, this, &UnsavedChangesMonitor::saved);
}

UnsavedChangesMonitor::~UnsavedChangesMonitor()
{
    if (m_timer)
        m_timer->invalidate();
}

UnsavedChangesMonitor *UnsavedChangesMonitor::of(const ModelContext &context)
{
    return context.findChild<UnsavedChangesMonitor *>(QString(), Qt::FindDirectChildrenOnly);
}

UnsavedChangesMonitor::Reason UnsavedChangesMonitor::reasonFor(const StoreError &error)
{
    // Masking keeps the low byte of an extended code, e.g. 1288 & 0xFF = 8, which gives readOnly.
    switch (error.code & 0xFF) {
    case 13: // disk full
        return Reason::diskFull;
    case 8: // read-only
        return Reason::readOnly;
    default:
        break;
    }
    // Where the driver passes on no result code (a failed commit), the
    // engine's own words still say it.
    if (error.message.contains(QLatin1String("disk is full")))
        return Reason::diskFull;
    if (error.message.contains(QLatin1String("readonly database")))
        return Reason::readOnly;
    return Reason::unavailable;
}

void UnsavedChangesMonitor::failed(const StoreError &error)
{
    m_reason = reasonFor(error);
    // A retry, or a later save of what was told already, is not news.
    if (m_retrying || m_context.changeCount() == m_toldChanges || m_judgePending)
        return;
    m_judgePending = true;
    // Queued so judge() runs after save() returns, and sees what stayed pending.
    QMetaObject::invokeMethod(this, &UnsavedChangesMonitor::judge, Qt::QueuedConnection);
}

void UnsavedChangesMonitor::judge()
{
    // saved() clears the flag, so a judge queued before a successful save does nothing.
    if (!std::exchange(m_judgePending, false))
        return;
    m_toldChanges = m_context.changeCount();
    if (!m_context.hasChanges()) {
        m_waiting = false;
        emit refused(m_reason);
        return;
    }
    m_waiting = true;
    arm();
    emit unsaved(m_reason);
}

void UnsavedChangesMonitor::saved()
{
    m_judgePending = false;
    m_toldChanges = m_context.changeCount();
    if (!std::exchange(m_waiting, false))
        return;
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
    emit stored();
}

bool UnsavedChangesMonitor::retry()
{
    if (!m_waiting)
        return true;
    if (!m_context.hasChanges()) {
        // Taken back or dropped meanwhile: nothing of it will be stored.
        m_waiting = false;
        emit refused(m_reason);
        return true;
    }
    m_retrying = true;
    (void)m_context.save(); // a failure was logged when it was first told
    m_retrying = false;
    // saved() clears m_waiting during a successful save, so true here means the wait is over.
    return !m_waiting;
}

void UnsavedChangesMonitor::arm()
{
    if (m_timer && m_timer->isValid())
        return;
    const QPointer<UnsavedChangesMonitor> self(this);
    m_timer = m_scheduler.scheduleOnce(m_retrySeconds, [self] {
        if (!self)
            return;
        // Cleared first so arm() can schedule again instead of seeing this expired timer.
        self->m_timer.reset();
        if (!self->retry())
            self->arm();
    });
}

} // namespace halvex
