/*
 * Shows something anchored to a status item's button only once the button's frame has stopped
 * moving. poll reads the frame at every poll interval until it has matched the previous read
 * stableComparisons times in a row, or until the poll deadline passes. showAndSettle then shows it
 * and reports completion, and settle repositions it whenever the frame changes, until the settle
 * deadline or until it is hidden. All steps share one Reveal through the shared_ptr captured by
 * each scheduled lambda, which keeps it alive between steps.
 */
#include "kit/StatusItemReveal.h"

#include <optional>

#include <QElapsedTimer>

namespace fennimar {

namespace {

// One reveal's state, shared by its scheduled steps.
struct Reveal {
    Reveal(std::shared_ptr<const StatusItemButton> button, StatusItemReveal::Handlers handlers,
           platform::TimerScheduler &scheduler, StatusItemReveal::Clock clock)
        : button(std::move(button))
        , handlers(std::move(handlers))
        , scheduler(scheduler)
        , clock(std::move(clock))
    {}

    std::shared_ptr<const StatusItemButton> button;
    StatusItemReveal::Handlers handlers;
    platform::TimerScheduler &scheduler;
    StatusItemReveal::Clock clock;

    std::optional<QRect> lastFrame;
    int stableCount = 0;
    double pollDeadline = 0;
    std::optional<QRect> anchorFrame;
    double settleDeadline = 0;
};

void settle(const std::shared_ptr<Reveal> &reveal)
{
    // If it is hidden while being followed, following stops at once.
    if (!reveal->handlers.isShown()) {
        reveal->handlers.finish();
        return;
    }
    const std::optional<QRect> frame = reveal->button->windowFrame();
    if (frame && frame != reveal->anchorFrame) {
        reveal->anchorFrame = frame;
        reveal->handlers.reposition();
    }
    if (reveal->clock() >= reveal->settleDeadline) {
        reveal->handlers.finish();
        return;
    }
    reveal->scheduler.scheduleOnce(StatusItemReveal::settleInterval, [reveal] { settle(reveal); });
}

void showAndSettle(const std::shared_ptr<Reveal> &reveal)
{
    reveal->handlers.show();
    reveal->anchorFrame = reveal->button->windowFrame();
    reveal->settleDeadline = reveal->clock() + StatusItemReveal::settleDuration;
    settle(reveal);
    // Completion runs after the first settle step, so the caller sees it shown and already placed;
    // later settle steps go on through the scheduler.
    reveal->handlers.completion();
}

void poll(const std::shared_ptr<Reveal> &reveal)
{
    const std::optional<QRect> frame = reveal->button->windowFrame();
    // A missing or changed frame resets the run. With stableComparisons at 2, reads A, A, A give
    // counts 0, 1 and 2, so the third read shows it.
    if (frame && reveal->lastFrame && *frame == *reveal->lastFrame)
        ++reveal->stableCount;
    else
        reveal->stableCount = 0;
    reveal->lastFrame = frame;

    if (reveal->stableCount >= StatusItemReveal::stableComparisons) {
        showAndSettle(reveal);
        return;
    }
    if (reveal->clock() >= reveal->pollDeadline) {
        // Moving to the end: shown where it is. Without a frame then (no
        // tray holds it): shown all the same, without it.
        if (frame) {
            showAndSettle(reveal);
            return;
        }
        reveal->handlers.showWithoutButton();
        reveal->handlers.completion();
        return;
    }
    reveal->scheduler.scheduleOnce(StatusItemReveal::pollInterval, [reveal] { poll(reveal); });
}

} // namespace

double StatusItemReveal::monotonicNow()
{
    // Started on first use; the values are seconds since then and are only compared with each
    // other.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return double(clock.nsecsElapsed()) / 1e9;
}

void StatusItemReveal::revealWhenStable(std::shared_ptr<const StatusItemButton> button,
                                        Handlers handlers, platform::TimerScheduler &scheduler,
                                        Clock clock)
{
    // Already shown, so there is nothing to wait for and no Reveal is made.
    if (handlers.isShown()) {
        handlers.completion();
        return;
    }
    auto reveal = std::make_shared<Reveal>(std::move(button), std::move(handlers), scheduler,
                                           clock ? std::move(clock) : Clock(&monotonicNow));
    reveal->pollDeadline = reveal->clock() + pollLimit;
    poll(reveal);
}

} // namespace fennimar
