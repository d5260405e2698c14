#include "friction/FrictionPanel.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

#include "friction/StayOnScreen.h"

namespace halvex {

namespace {

// A plain window widget reads as a nameless filler; the panel is a dialog
// that interrupts the user.
QAccessibleInterface *accessibleDialog(const QString &className, QObject *object)
{
    if (className == QLatin1String(FrictionPanel::staticMetaObject.className()) &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
    return nullptr;
}

} // namespace

FrictionPanel::FrictionPanel(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    static const bool dialogRole = [] {
        QAccessible::installFactory(accessibleDialog);
        return true;
    }();
    Q_UNUSED(dialogRole);
    setFixedSize(panelSize);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Closed or minimised, it would leave the backdrop over the screen with
    // nothing to answer.
    StayOnScreen::keep(this);
    qApp->installEventFilter(this);
    // No application-wide command (Help on F1) answers on the panel.
    setProperty("halvex.keysAnswerNothing", true);
}

FrictionPanel::~FrictionPanel()
{
    emit windowGone(true);
}

void FrictionPanel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A minimised window hides spontaneously and comes back on its own.
    if (!event->spontaneous())
        emit windowGone(false);
}

void FrictionPanel::setRestingFocus(std::function<QWidget *()> restingFocus)
{
    m_restingFocus = std::move(restingFocus);
}

QWidget *FrictionPanel::restingFocus()
{
    QWidget *rest = m_restingFocus ? m_restingFocus() : nullptr;
    return rest ? rest : this;
}

bool FrictionPanel::event(QEvent *event)
{
    // Before Qt gives the focus back to the window's last focus widget: a
    // button focused before another window took the focus would take the
    // next key.
    if (event->type() == QEvent::WindowActivate)
        restingFocus()->setFocus(Qt::ActiveWindowFocusReason);
    return QWidget::event(event);
}

bool FrictionPanel::isWithin(const QObject *receiver) const
{
    // Key events reach a window first and then its focus widget; the widget
    // decides.
    if (!receiver->isWidgetType())
        return true;
    for (auto *w = static_cast<const QWidget *>(receiver); w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

bool FrictionPanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A window of ours under the backdrop may hold the focus for a
        // moment before the panel takes it back: it must not act on a key
        // meanwhile, nor through a shortcut (an accepted override keeps it).
        if (isVisible() && !isWithin(watched)) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FrictionPanel::setContent(QWidget *content)
{
    delete m_content;
    m_content = content;
    content->setParent(this);
    content->setGeometry(rect());
    content->show();
}

void FrictionPanel::setBackdrop(const QImage &backdrop, const QRect &screenFrame)
{
    m_backdrop = backdrop;
    m_screenFrame = screenFrame;
    update();
}

void FrictionPanel::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // What lies beneath changes as the panel rises into place.
    update();
}

void FrictionPanel::paintEvent(QPaintEvent *event)
{
    // Only what was asked for: the card above repaints small parts of
    // itself many times a minute.
    QPainter p(this);
    const QRect dirty = event->rect();
    p.fillRect(dirty, Qt::black);
    if (!m_backdrop.isNull()) {
        const QPoint offset = m_screenFrame.topLeft() - pos();
        const qreal ratio = m_backdrop.devicePixelRatio();
        const QRectF source(QPointF(dirty.topLeft() - offset) * ratio,
                            QSizeF(dirty.size()) * ratio);
        p.drawImage(QRectF(dirty), m_backdrop, source);
    }
}

} // namespace halvex
