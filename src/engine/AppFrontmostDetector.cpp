/*
 * Tracks the front application and emits frontmostChanged only when its bundle identifier differs
 * from the last one emitted. start() connects the workspace's activation and front-cleared
 * signals, arms a poll that re-schedules itself through one-shot timers, and reports the current
 * front at once. stop() undoes all three.
 */
#include "engine/AppFrontmostDetector.h"

#include <QPointer>

namespace halvex {

namespace {

std::optional<QString> bundleIdOf(const std::optional<platform::RunningApplication> &application)
{
    // An application without a bundle identifier counts as none. It therefore compares equal to a
    // cleared front, and nothing is emitted between the two.
    if (!application || application->bundleIdentifier.isEmpty())
        return std::nullopt;
    return application->bundleIdentifier;
}

} // namespace

AppFrontmostDetector::AppFrontmostDetector(platform::Workspace &workspace,
                                           platform::TimerScheduler &scheduler, double pollInterval,
                                           QObject *parent)
    : FrontmostDetecting(parent)
    , m_workspace(workspace)
    , m_scheduler(scheduler)
    , m_pollInterval(pollInterval)
{}

AppFrontmostDetector::~AppFrontmostDetector()
{
    stop();
}

void AppFrontmostDetector::start()
{
    if (m_watching)
        return;
    m_watching = true;
    // The connection's context is the detector: once it is gone, the
    // workspace's signal reaches nothing.
    m_activationObserver = connect(
        &m_workspace, &platform::Workspace::applicationActivated, this,
        [this](const platform::RunningApplication &application) { emitIfChanged(application); });
    m_frontClearedObserver = connect(&m_workspace, &platform::Workspace::frontCleared, this,
                                     [this] { emitIfChanged(std::nullopt); });
    schedulePoll();
    // Listeners hear the front at once rather than at the first signal or poll. It stays silent if
    // the bundle matches the last one emitted before a stop.
    emitIfChanged(m_workspace.frontmostApplication());
}

void AppFrontmostDetector::stop()
{
    if (m_activationObserver)
        disconnect(m_activationObserver);
    // The connections are emptied, so calling stop() a second time disconnects nothing further.
    m_activationObserver = {};
    if (m_frontClearedObserver)
        disconnect(m_frontClearedObserver);
    m_frontClearedObserver = {};
    if (m_pollTimer)
        m_pollTimer->invalidate();
    m_pollTimer.reset();
    m_watching = false;
}

void AppFrontmostDetector::poll()
{
    emitIfChanged(m_workspace.frontmostApplication());
}

void AppFrontmostDetector::schedulePoll()
{
    // The QPointer turns a tick that fires after the detector's deletion into a no-op.
    QPointer<AppFrontmostDetector> self(this);
    m_pollTimer = m_scheduler.scheduleOnce(m_pollInterval, [self] {
        if (!self)
            return;
        // Re-armed before the tick, so that a listener stopping the detector
        // during the tick cancels the next one.
        self->schedulePoll();
        self->poll();
    });
}

void AppFrontmostDetector::emitIfChanged(
    const std::optional<platform::RunningApplication> &application)
{
    const std::optional<QString> bundleId = bundleIdOf(application);
    // When the bundle id repeats, m_current is not replaced either, so it keeps the application
    // object first reported for that bundle.
    if (bundleId == m_lastEmittedBundleId)
        return;
    m_lastEmittedBundleId = bundleId;
    m_current = application;
    emit frontmostChanged(application);
}

} // namespace halvex
