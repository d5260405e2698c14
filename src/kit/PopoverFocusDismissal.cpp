/*
 * Closes the popover when the focus leaves the application. Two paths lead here: Qt reports the
 * application no longer active, or the workspace reports another application activated. Both go
 * through closeUnless, which leaves the choice to PopoverFocusDismissPolicy, given whether the
 * popover shows, whether the activated application is this process, whether a modal window is open
 * and whether the popover is not transient.
 */
#include "kit/PopoverFocusDismissal.h"

#include <QGuiApplication>

#include "kit/PopoverFocusDismissPolicy.h"
#include "platform/Workspace.h"

namespace fennimar {

PopoverFocusDismissal::PopoverFocusDismissal(std::shared_ptr<Popover> popover,
                                             platform::Workspace &workspace, QObject *parent)
    : QObject(parent)
    , m_popover(std::move(popover))
    , m_ownProcessIdentifier(QCoreApplication::applicationPid())
{
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    // Skipped until the popover has had the focus, so the deactivation of whatever
                    // was in front before it does not close it at once.
                    if (state != Qt::ApplicationActive && m_popover->hasHadFocusSinceShown())
                        closeUnless(false);
                });
    }
    connect(&workspace, &platform::Workspace::applicationActivated, this,
            &PopoverFocusDismissal::applicationActivated);
}

PopoverFocusDismissal::~PopoverFocusDismissal() = default;

void PopoverFocusDismissal::applicationActivated(const platform::RunningApplication &application)
{
    // A process we could not tell is someone else's.
    closeUnless(application.processIdentifier != 0 &&
                application.processIdentifier == m_ownProcessIdentifier);
}

void PopoverFocusDismissal::closeUnless(bool activatedIsThisApplication)
{
    // qGuiApp is checked first because there may be no GUI application.
    const bool hasModalWindow = qGuiApp && QGuiApplication::modalWindow();
    if (PopoverFocusDismissPolicy::shouldDismiss(
            m_popover->isShown(), activatedIsThisApplication, hasModalWindow,
            m_popover->behavior() != PopoverBehavior::transient)) {
        m_popover->performClose();
    }
}

} // namespace fennimar
