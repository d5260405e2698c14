/*
 * Gives each shown top-level window of the application two actions, About and Help (Help on the
 * help-contents key), and both call the one callback handed to the constructor. install() adds
 * them to windows that are already visible and installs an application-wide event filter. From
 * then on the filter adds them to each window as it shows and sets their texts again on a language
 * change.
 */
#include "app/AppMenuCommands.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace halvex {

AppMenuCommands::AppMenuCommands(std::function<void()> showAbout, QObject *parent)
    : QObject(parent)
    , m_showAbout(std::move(showAbout))
    , m_about(new QAction(this))
    , m_help(new QAction(this))
{
    m_about->setObjectName(QStringLiteral("menu.about"));
    m_help->setObjectName(QStringLiteral("menu.help"));
    m_help->setShortcut(QKeySequence::HelpContents);
    m_help->setShortcutContext(Qt::WindowShortcut);
    // Both actions share one handler; the emptiness check keeps an empty callback from throwing
    // std::bad_function_call when a command is triggered.
    for (QAction *action : {m_about, m_help}) {
        connect(action, &QAction::triggered, this, [this] {
            if (m_showAbout)
                m_showAbout();
        });
    }
    retranslate();
}

AppMenuCommands::~AppMenuCommands() = default;

void AppMenuCommands::install()
{
    qApp->installEventFilter(this);
    // Windows already visible get the actions here, because the filter only sees the Show events
    // that come after it is installed.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->property(keysAnswerNothingProperty).toBool())
            window->addActions({m_about, m_help});
    }
}

bool AppMenuCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && watched == qApp) {
        retranslate();
    } else if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        // Adding an action a window already has changes nothing. A window
        // whose keys must answer nothing (the friction panel) gets none.
        if (widget->isWindow() &&
            !(widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip) &&
            !widget->property(keysAnswerNothingProperty).toBool())
            widget->addActions({m_about, m_help});
    }
    return QObject::eventFilter(watched, event);
}

void AppMenuCommands::retranslate()
{
    //% "About Halvex"
    m_about->setText(qtTrId("menu.about"));
    //% "Halvex Help"
    m_help->setText(qtTrId("menu.help"));
}

} // namespace halvex
