/*
 * Holds what the shared buttons have in common. A click runs the action only while the button is
 * clickable, and loading eats pointer presses and the activation keys before Qt sees them.
 * Subclasses build through the constructor and then call finishSetup, which marks the button
 * ready; until then, enabled and loading changes leave the cursor and the enabled look alone.
 * refreshState keeps the pointing hand and the enabledLook property in step with the state. It
 * eases the look only when changeEvent finds the button's own flag changed against
 * m_lastOwnEnabled.
 */
#include "ui/ButtonBase.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/ActivityIndicator.h"
#include "ui/Environment.h"
#include "ui/KeyboardFocusRing.h"
#include "ui/Motion.h"
#include "ui/PointingHandCursor.h"

namespace halvex {

ButtonBase::ButtonBase(const QString &title, Action action, QWidget *parent)
    : QAbstractButton(parent)
    , m_action(std::move(action))
{
    setText(title);
    setFocusPolicy(Qt::TabFocus);
    // click() called from code while loading still emits clicked, so the action is guarded here as
    // well as in event(); an empty action is skipped.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (isClickable() && m_action)
            m_action();
    });
}

void ButtonBase::finishSetup(bool isEnabled)
{
    // m_ready is still false, so changeEvent lets the EnabledChange this raises pass without
    // touching the look.
    QAbstractButton::setEnabled(isEnabled);
    // The baseline changeEvent compares against: only a later change to the button's own flag
    // eases the look.
    m_lastOwnEnabled = isOwnEnabled();
    m_ready = true;
    updateSizePolicy();
    // Without easing: a button built disabled starts at look 0 rather than easing down from 1.
    refreshState(false);
}

ButtonBase::~ButtonBase() = default;

void ButtonBase::setFullWidth(bool fullWidth)
{
    if (fullWidth == m_fullWidth)
        return;
    m_fullWidth = fullWidth;
    updateSizePolicy();
    // The policy changed even if the size hint did not, so the layout is asked to lay out again.
    updateGeometry();
}

qreal ButtonBase::verticalPadding() const
{
    return Environment::controlVerticalPadding(this);
}

void ButtonBase::setEnabledLook(qreal look)
{
    m_enabledLook = look;
    // The indicator fades with the look, by the amount the subclass's indicatorOpacity gives.
    if (m_indicator)
        m_indicator->setOpacity(indicatorOpacity());
    update();
}

void ButtonBase::enableLoading(const ThemeColor &tint)
{
    // A child of the button, so it goes with it; it stays hidden until setLoadingState(true).
    m_indicator = new ActivityIndicator(tint, this);
    m_indicator->hide();
}

void ButtonBase::setLoadingState(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    // Lets go of a press in progress, since event() eats the release that would otherwise end it
    // and leave the button drawn down.
    if (m_loading)
        setDown(false);
    if (m_indicator)
        m_indicator->setVisible(m_loading);
    // Before finishSetup, setup refreshes the state itself; after it, the cursor and look follow
    // the new clickability without easing.
    if (m_ready)
        refreshState(false);
    updateGeometry();
    update();
}

void ButtonBase::updateSizePolicy()
{
    // A button whose title wraps cannot be fixed at its one-line height:
    // layouts would clamp the height they get from heightForWidth to it.
    QSizePolicy policy(m_fullWidth ? QSizePolicy::Expanding : QSizePolicy::Maximum,
                       hasHeightForWidth() ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(hasHeightForWidth());
    setSizePolicy(policy);
}

void ButtonBase::paintFocusRing(QPainter &painter, const QRectF &rect, qreal radius,
                                const QColor &color) const
{
    if (showsFocusRing())
        KeyboardFocusRing::draw(painter, rect.adjusted(2, 2, -2, -2), radius - 1, color);
}

bool ButtonBase::event(QEvent *event)
{
    // While loading, presses and Space, Return, Enter and Select are accepted and stopped here;
    // other keys, such as Tab, still move the focus.
    if (m_loading) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
                key == Qt::Key_Select) {
                event->accept();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    // The padding is read from Environment for this widget, so such a change or a new parent may
    // change the size hint.
    if (Environment::isChange(event) || event->type() == QEvent::ParentChange) {
        updateGeometry();
        update();
    }
    return QAbstractButton::event(event);
}

void ButtonBase::changeEvent(QEvent *event)
{
    // A disabled ancestor changes isEnabled() but not the own flag, so ownChanged stays false and
    // the look jumps; setEnabled on the button eases it.
    if (event->type() == QEvent::EnabledChange && m_ready) {
        const bool ownChanged = isOwnEnabled() != m_lastOwnEnabled;
        m_lastOwnEnabled = isOwnEnabled();
        refreshState(ownChanged);
    }
    QAbstractButton::changeEvent(event);
}

void ButtonBase::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    m_keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                      reason == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
}

void ButtonBase::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
}

void ButtonBase::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Only a bare Return or Enter counts: the keypad modifier that keypad Enter carries is masked
    // off, so Ctrl+Return and the like go to QAbstractButton.
    if (m_activatedByReturn && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        // A held key repeats: one answer only.
        if (!event->isAutoRepeat() && isClickable())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

QString ButtonBase::fitted(const QString &text, int room) const
{
    const QFontMetrics fm(font());
    // A text that fits comes back whole; qMax keeps a negative room from reaching elidedText.
    return fm.horizontalAdvance(text) <= room ? text
                                              : fm.elidedText(text, Qt::ElideRight, qMax(0, room));
}

void ButtonBase::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    if (m_indicator) {
        const QSize s = m_indicator->sizeHint();
        // Centred at the hint's size: e.g. a width of 120 and a hint of 20 give x = 50.
        m_indicator->setGeometry(
            QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
    }
}

void ButtonBase::refreshState(bool animateLook)
{
    PointingHandCursor::setActive(this, isClickable());
    // Animated, the look starts from where it stands, so an easing broken off goes on from there;
    // otherwise it goes from target to target, landing at once.
    const qreal target = wantsEnabledLook() ? 1.0 : 0.0;
    if (animateLook)
        Motion::animate(this, "enabledLook", m_enabledLook, target, Motion::snappySpring());
    else
        Motion::animate(this, "enabledLook", target, target, MotionPreset{});
}

} // namespace halvex
