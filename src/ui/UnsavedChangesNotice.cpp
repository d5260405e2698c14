/*
 * Shows a tinted, word-wrapped line that follows an UnsavedChangesMonitor's signals. The unsaved
 * and refused signals record the reason and show the waiting or refused words; stored shows its
 * words only if something was already on show. present() keeps the chosen state, rebuilds the text
 * through retranslate(), shows or hides the widget and, for stored and refused, arms a timer back
 * to nothing after lingerMilliseconds. A generation counter lets a newer state void an older
 * timer. retranslate() runs again on a language change, and paintEvent takes its tint from the
 * same state.
 */
#include "ui/UnsavedChangesNotice.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "model/ModelContext.h"
#include "ui/Color.h"
#include "ui/KitLabel.h"
#include "ui/Typography.h"

namespace halvex {

namespace {
// Space between the tinted box and the label, added to the outer margin on each side: the label
// sits 22 px in from the left and right, 18 px from the top and 14 px from the bottom.
constexpr int padding = 10;
// Room around the tinted box, so that it sits clear of the window's edges.
constexpr QMargins outer{12, 8, 12, 4};
constexpr qreal radius = 8.0;
} // namespace

// The label is built before the monitor is checked, so text() answers even for a notice that never
// shows.
UnsavedChangesNotice::UnsavedChangesNotice(ModelContext &context, QWidget *parent)
    : QWidget(parent)
    , m_monitor(UnsavedChangesMonitor::of(context))
{
    setObjectName(QStringLiteral("unsaved.notice"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(outer.left() + padding, outer.top() + padding, outer.right() + padding,
                            outer.bottom() + padding);
    m_label = new KitLabel(QString(), Typography::body13(), Color::ink(), this);
    m_label->setObjectName(QStringLiteral("unsaved.notice.text"));
    m_label->setWordWrap(true);
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_label);
    // Without a monitor the notice is hidden and connects to nothing, so no state ever changes and
    // its text stays empty.
    if (!m_monitor) {
        hide();
        return;
    }
    // Each connection has this widget as its context, so it ends when the notice is destroyed,
    // even while the monitor lives on.
    connect(m_monitor, &UnsavedChangesMonitor::unsaved, this, [this](auto reason) {
        m_reason = reason;
        present(Shown::waiting);
    });
    connect(m_monitor, &UnsavedChangesMonitor::refused, this, [this](auto reason) {
        m_reason = reason;
        present(Shown::refused);
    });
    connect(m_monitor, &UnsavedChangesMonitor::stored, this, [this] {
        // Only where the wait was told.
        if (m_shown != Shown::nothing)
            present(Shown::stored);
    });
    // A window opened while changes wait says so too.
    m_reason = m_monitor->reason();
    // Starts in the waiting state with the monitor's current reason when changes already wait,
    // otherwise hidden.
    present(m_monitor->isWaiting() ? Shown::waiting : Shown::nothing);
}

QString UnsavedChangesNotice::notStoredText()
{
    //% "Your changes are not stored yet."
    return qtTrId("unsaved.not_stored");
}

QString UnsavedChangesNotice::reasonText(UnsavedChangesMonitor::Reason reason)
{
    switch (reason) {
    case UnsavedChangesMonitor::Reason::diskFull:
        //% "The disk is full."
        return qtTrId("unsaved.reason.disk_full");
    case UnsavedChangesMonitor::Reason::readOnly:
        //% "Halvex's store is read-only."
        return qtTrId("unsaved.reason.read_only");
    case UnsavedChangesMonitor::Reason::unavailable:
        break;
    }
    //% "Halvex's store cannot be written right now."
    return qtTrId("unsaved.reason.unavailable");
}

QString UnsavedChangesNotice::retryingText()
{
    //% "Halvex keeps them and tries again every few seconds."
    return qtTrId("unsaved.retrying");
}

QString UnsavedChangesNotice::refusedText()
{
    //% "This change could not be stored."
    return qtTrId("unsaved.refused");
}

QString UnsavedChangesNotice::storedText()
{
    //% "Your changes are saved."
    return qtTrId("unsaved.stored");
}

QString UnsavedChangesNotice::waitingText(UnsavedChangesMonitor::Reason reason)
{
    return notStoredText() + u' ' + reasonText(reason) + u' ' + retryingText();
}

QString UnsavedChangesNotice::text() const
{
    return m_label->text();
}

void UnsavedChangesNotice::present(Shown shown)
{
    m_shown = shown;
    retranslate();
    setVisible(shown != Shown::nothing);
    // Example: a stored at 0 s sets the generation to 5 and arms a timer; a waiting at 2 s bumps
    // it to 6, so when the timer fires at 6 s its 5 no longer matches and the waiting words stay.
    if (shown == Shown::stored || shown == Shown::refused) {
        // Said, then gone, unless something newer is said meanwhile.
        const quint64 generation = ++m_generation;
        QTimer::singleShot(lingerMilliseconds, this, [this, generation] {
            if (generation == m_generation)
                present(Shown::nothing);
        });
    } else {
        // Waiting and nothing also bump the generation, which voids any timer still armed from an
        // earlier stored or refused.
        ++m_generation;
    }
    update();
}

void UnsavedChangesNotice::retranslate()
{
    QString text;
    switch (m_shown) {
    case Shown::nothing:
        break;
    case Shown::waiting:
        text = waitingText(m_reason);
        break;
    case Shown::refused:
        text = refusedText() + u' ' + reasonText(m_reason);
        break;
    case Shown::stored:
        text = storedText();
        break;
    }
    m_label->setText(text);
    setAccessibleName(text);
    // In present() this runs before setVisible, so a notice that was hidden sends no NameChanged
    // as it first appears; the event goes out for a change while it is on show, and for a language
    // change.
    if (!text.isEmpty() && isVisible()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void UnsavedChangesNotice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Green only for stored; waiting and refused get the warning colour, both at 18 % opacity,
    // drawn inside the outer margins so the box keeps clear of the window's edges.
    QColor fill = (m_shown == Shown::stored ? Color::success() : Color::warning()).resolve(this);
    fill.setAlphaF(0.18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect().marginsRemoved(outer)), radius, radius);
}

void UnsavedChangesNotice::changeEvent(QEvent *event)
{
    // Rebuilds the words in the new language for whatever state is on show.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace halvex
