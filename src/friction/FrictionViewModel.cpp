/*
 * Holds the state of one friction panel and turns the user's choices into outcomes. Each user
 * action first checks mayAct. Then commitOutcome marks the trigger answered and stops any
 * countdown, the reflection or confession is persisted, and FrictionOutcome records the outcome
 * and dismisses. Open anyway depends on the streak's mode: at once, after the firm countdown, or
 * after the brutal countdown plus a confession of confessionMinimumLength visible characters.
 * Countdowns and delays run on m_timers, and every setter emits its signal only when the value
 * changes.
 */
#include "friction/FrictionViewModel.h"

#include <algorithm>

#include <QCoreApplication>
#include <QTextBoundaryFinder>

#include "engine/BypassController.h"
#include "engine/StreakEngine.h"
#include "model/DayClock.h"
#include "platform/Workspace.h"

namespace halvex {

FrictionViewModel::FrictionViewModel(std::shared_ptr<TriggerEvent> event,
                                     std::shared_ptr<Streak> streak, Services services,
                                     std::function<void()> onDismiss, QObject *parent)
    : QObject(parent)
    , m_event(std::move(event))
    , m_streak(std::move(streak))
    , m_services(std::move(services))
    , m_timers(m_services.scheduler)
{
    Q_ASSERT(m_event && m_streak);
    // Captured now: by the time the user steps back, this application is in front.
    m_presentedOver = m_services.workspace.frontmostWindow();
    // A window belonging to this process itself is dropped, leaving nothing to step back to.
    if (m_presentedOver &&
        m_presentedOver->application.processIdentifier == QCoreApplication::applicationPid())
        m_presentedOver.reset();
    m_outcome = std::make_unique<FrictionOutcome>(m_event, m_streak, m_services, m_presentedOver,
                                                  std::move(onDismiss));

    m_mode = m_streak->mode();
    // Whole days since the streak started, by the day clock, narrowed to int.
    m_days = int(m_services.dayClock.wholeDaysSince(m_streak->startedAt()));
    const QUuid id = m_streak->id();
    refreshFreePass();
    // The free-pass offer is recomputed whenever the streak engine announces a change.
    connect(&m_services.streakEngine, &StreakEngine::objectWillChange, this,
            &FrictionViewModel::refreshFreePass);
    // The more times open anyway was used today for this streak, the later the entry taken from
    // countdownSeconds.
    m_countdownDuration =
        countdownDurationFor(m_services.bypassController.openAnywayCountToday(id));
    m_countdownRemaining = m_countdownDuration;
    m_canUseExternalLink = m_event->triggerSourceRaw() == raw(TriggerSource::externalLink) &&
                           m_streak->allowExternalLinkBypass();
}

FrictionViewModel::~FrictionViewModel() = default;

int FrictionViewModel::countdownDurationFor(int openAnywayCountToday)
{
    // Clamps into the table: a negative count uses the first entry, and a count past the end uses
    // the last. With three entries, a count of 5 uses index 2.
    const int index = std::clamp(openAnywayCountToday, 0, int(countdownSeconds.size()) - 1);
    return countdownSeconds[size_t(index)];
}

int FrictionViewModel::confessionLength(const QString &confession)
{
    const QString trimmed = confession.trimmed();
    // A confession of only whitespace counts as 0.
    if (trimmed.isEmpty())
        return 0;
    // An emoji or a letter with combining marks is one character to the user.
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, trimmed);
    int count = 0;
    // Each step to the next boundary ends one cluster, so the loop counts clusters, not UTF-16
    // units.
    while (clusters.toNextBoundary() != -1)
        ++count;
    return count;
}

void FrictionViewModel::setReflectionText(const QString &text)
{
    if (m_reflectionText == text)
        return;
    m_reflectionText = text;
    emit reflectionTextChanged();
}

void FrictionViewModel::setBrutalConfession(const QString &text)
{
    if (m_brutalConfession == text)
        return;
    m_brutalConfession = text;
    emit brutalConfessionChanged();
    updateConfession();
}

int FrictionViewModel::confessionRemaining() const
{
    return m_confessionRemaining;
}

bool FrictionViewModel::isConfessionReady() const
{
    return m_isConfessionReady;
}

void FrictionViewModel::updateConfession()
{
    // remaining goes negative once the confession passes the minimum. Ready needs the countdown at
    // 0 and remaining at most 0.
    const int remaining = confessionMinimumLength - confessionLength(m_brutalConfession);
    const bool ready = m_countdownRemaining == 0 && remaining <= 0;
    // Both values are recomputed from the text and the countdown, and each emits only when it
    // changes.
    if (remaining != m_confessionRemaining) {
        m_confessionRemaining = remaining;
        emit confessionRemainingChanged();
    }
    if (ready != m_isConfessionReady) {
        m_isConfessionReady = ready;
        emit isConfessionReadyChanged();
    }
}

void FrictionViewModel::startLockout()
{
    if (m_cancelled)
        return;
    setIsButtonsDisabled(true);
    // A running lockout is invalidated first, so the older timer cannot re-enable the buttons
    // early.
    if (m_lockoutTimer)
        m_lockoutTimer->invalidate();
    m_lockoutTimer = m_timers.after(lockoutSeconds, [this] { setIsButtonsDisabled(false); });
}

bool FrictionViewModel::mayAct() const
{
    // Refused after cancel, during a lockout, or once any outcome is committed, so each trigger
    // gets at most one answer.
    return !m_cancelled && !m_isButtonsDisabled && !m_hasCommittedOutcome;
}

void FrictionViewModel::commitOutcome()
{
    setHasCommittedOutcome(true);
    // A countdown left running would otherwise try to open the target later.
    stopCountdown();
}

void FrictionViewModel::stepBack()
{
    if (!mayAct())
        return;
    commitOutcome();
    persistWhyAnswer(m_reflectionText);
    emit stepBackStarted();
    // The result comes back through the callback, and finishStepBack then dismisses or shows the
    // failure line.
    m_outcome->stepBack([this](bool success) { finishStepBack(success); });
}

void FrictionViewModel::finishStepBack(bool success)
{
    if (success) {
        m_outcome->dismissLater();
        return;
    }
    //% "Couldn't step back. Please close it yourself."
    setFeedback(FrictionFeedbackState::failure(qtTrId("friction.feedback.stepBackFailed")));
    // The failure line shows for failureLineSeconds, then clears, and the panel is dismissed
    // anyway.
    m_timers.after(failureLineSeconds, [this] {
        setFeedback(FrictionFeedbackState::idle());
        m_outcome->dismissLater();
    });
}

void FrictionViewModel::requestOpenAnyway()
{
    if (!mayAct())
        return;
    switch (m_mode) {
    case StrictnessMode::gentle:
        openAnyway();
        break;
    case StrictnessMode::firm:
        startFirmCountdown();
        break;
    case StrictnessMode::brutal:
        startBrutalFlow();
        break;
    }
}

void FrictionViewModel::openAnyway()
{
    // Checks cancel and commit but not the disabled buttons, so a countdown that ends during a
    // lockout still opens.
    if (m_cancelled || m_hasCommittedOutcome)
        return;
    commitOutcome();
    // Switches the view to the reset animation, and dismissal waits resetAnimationSeconds for it
    // to play.
    setIsResetPlaying(true);
    m_outcome->record(TriggerOutcome::openAnyway);
    m_timers.after(resetAnimationSeconds, [this] { m_outcome->dismissLater(); });
}

void FrictionViewModel::startFirmCountdown()
{
    if (!mayAct() || m_isFirmActive)
        return;
    setIsFirmActive(true);
    startCountdown([this] { completeFirmCountdown(); });
}

void FrictionViewModel::completeFirmCountdown()
{
    setIsFirmActive(false);
    // The firm state is cleared either way, and an outcome already committed wins over the
    // countdown.
    if (m_hasCommittedOutcome)
        return;
    // What the user wrote while waiting is the answer to this trigger.
    persistWhyAnswer(m_reflectionText);
    openAnyway();
}

void FrictionViewModel::cancelFirmCountdown()
{
    if (m_cancelled)
        return;
    stopCountdown();
    setIsFirmActive(false);
    // Restores the full duration, so the shown count and the next start begin from the whole wait.
    setCountdownRemaining(m_countdownDuration);
}

void FrictionViewModel::startBrutalFlow()
{
    if (!mayAct() || m_isBrutalActive)
        return;
    setIsBrutalActive(true);
    // A fresh flow starts with an empty confession.
    setBrutalConfession(QString());
    // The confession flow waits for the countdown to reach 0 itself.
    startCountdown([] {});
}

void FrictionViewModel::cancelBrutal()
{
    if (m_cancelled)
        return;
    stopCountdown();
    setIsBrutalActive(false);
    setCountdownRemaining(m_countdownDuration);
    setBrutalConfession(QString());
}

void FrictionViewModel::submitBrutalConfession()
{
    // Needs the flow active and the confession ready, which already implies the countdown reached
    // 0.
    if (m_cancelled || !m_isBrutalActive || m_hasCommittedOutcome || !m_isConfessionReady)
        return;
    persistWhyAnswer(m_brutalConfession);
    // Leaves the brutal flow before openAnyway, so the view moves on to the reset animation.
    setIsBrutalActive(false);
    openAnyway();
}

void FrictionViewModel::pauseOneHour()
{
    if (mayAct())
        commitBypass(TriggerOutcome::pause);
}

void FrictionViewModel::useFreePass()
{
    if (!mayAct())
        return;
    // Recomputed at the tap, so the decision uses the bypass controller's current answer.
    refreshFreePass();
    if (m_canUseFreePass)
        commitBypass(TriggerOutcome::bypassFreePass);
}

void FrictionViewModel::openWithoutCounting()
{
    // Only a link from another application may pass without counting.
    if (mayAct() && m_canUseExternalLink)
        commitBypass(TriggerOutcome::bypassExternalLink);
}

void FrictionViewModel::commitBypass(TriggerOutcome outcome)
{
    // Commits first so a second action is refused, then persists, records and dismisses.
    commitOutcome();
    persistWhyAnswer(m_reflectionText);
    m_outcome->record(outcome);
    m_outcome->dismissLater();
}

void FrictionViewModel::persistWhyAnswer(const QString &text)
{
    m_outcome->persistWhyAnswer(text);
}

void FrictionViewModel::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    // Pending timers are cancelled before the lockout and countdown handles are dropped.
    m_timers.cancel();
    m_lockoutTimer.reset();
    m_countdownTimer.reset();
    // The buttons stay disabled from here on, since startLockout returns early after cancel.
    setIsButtonsDisabled(true);
    m_outcome->cancel();
}

void FrictionViewModel::startCountdown(std::function<void()> completion)
{
    // Resets to the full duration before ticking, and a duration of 0 calls the completion at
    // once.
    setCountdownRemaining(m_countdownDuration);
    stopCountdown();
    tickCountdown(std::move(completion));
}

void FrictionViewModel::tickCountdown(std::function<void()> completion)
{
    // Each tick waits countdownTickSeconds, lowers the count by 1 and reschedules. A duration of 3
    // calls the completion after the third tick.
    if (m_countdownRemaining < 1) {
        completion();
        return;
    }
    m_countdownTimer =
        m_timers.after(countdownTickSeconds, [this, completion = std::move(completion)] {
            setCountdownRemaining(m_countdownRemaining - 1);
            tickCountdown(completion);
        });
}

void FrictionViewModel::stopCountdown()
{
    if (m_countdownTimer)
        m_countdownTimer->invalidate();
    m_countdownTimer.reset();
}

void FrictionViewModel::setIsButtonsDisabled(bool value)
{
    if (m_isButtonsDisabled == value)
        return;
    m_isButtonsDisabled = value;
    emit isButtonsDisabledChanged();
}

void FrictionViewModel::setIsBrutalActive(bool value)
{
    if (m_isBrutalActive == value)
        return;
    m_isBrutalActive = value;
    emit isBrutalActiveChanged();
}

void FrictionViewModel::setCountdownRemaining(int value)
{
    if (m_countdownRemaining == value)
        return;
    m_countdownRemaining = value;
    emit countdownRemainingChanged();
    // The confession's readiness depends on the countdown, so it is recomputed on every tick.
    updateConfession();
}

void FrictionViewModel::setIsFirmActive(bool value)
{
    if (m_isFirmActive == value)
        return;
    m_isFirmActive = value;
    emit isFirmActiveChanged();
}

void FrictionViewModel::setFeedback(const FrictionFeedbackState &value)
{
    if (m_feedback == value)
        return;
    m_feedback = value;
    emit feedbackChanged();
}

void FrictionViewModel::setIsResetPlaying(bool value)
{
    if (m_isResetPlaying == value)
        return;
    m_isResetPlaying = value;
    emit isResetPlayingChanged();
}

void FrictionViewModel::refreshFreePass()
{
    // Once answered, the panel shows what it showed until it goes.
    if (m_cancelled || m_hasCommittedOutcome)
        return;
    // Offered only if the streak allows a daily free pass and the bypass controller reports one
    // available for this streak.
    const bool can = m_streak->allowDailyFreePass() &&
                     m_services.bypassController.canUseFreePass(m_streak->id());
    if (can == m_canUseFreePass)
        return;
    m_canUseFreePass = can;
    emit canUseFreePassChanged();
}

void FrictionViewModel::setHasCommittedOutcome(bool value)
{
    if (m_hasCommittedOutcome == value)
        return;
    m_hasCommittedOutcome = value;
    emit hasCommittedOutcomeChanged();
}

} // namespace halvex
