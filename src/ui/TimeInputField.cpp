#include "ui/TimeInputField.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QWheelEvent>

#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/Typography.h"

namespace halvex {

namespace {

// A time field as a screen reader reads it: its value and its text are the
// time it shows. Qt's own spin-box reading offers a numeric value, which a
// time edit has not, so readers announced 0; and Qt gives the edit inside
// no reading of its own, so the text is read from it here.
class TimeFieldAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TimeFieldAccessible(TimeInputField *field)
        : QAccessibleWidget(field, QAccessible::SpinBox)
        , m_edit(field->findChild<QLineEdit *>())
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(t);
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index == 0 && m_edit->hasSelectedText()) {
            *start = m_edit->selectionStart();
            *end = *start + int(m_edit->selectedText().size());
        }
    }
    int selectionCount() const override { return m_edit->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { m_edit->deselect(); }
    void setSelection(int, int start, int end) override
    {
        m_edit->setSelection(start, end - start);
    }
    int cursorPosition() const override { return m_edit->cursorPosition(); }
    void setCursorPosition(int position) override { m_edit->setCursorPosition(position); }
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int offset) const override
    {
        const QString text = shown();
        if (offset < 0 || offset >= text.size())
            return {};
        const QFontMetrics metrics(m_edit->font());
        const QRect inside = m_edit->contentsRect();
        const QPoint at(inside.left() + metrics.horizontalAdvance(text.left(offset)),
                        inside.top() + (inside.height() - metrics.height()) / 2);
        return {m_edit->mapToGlobal(at),
                QSize(metrics.horizontalAdvance(text.at(offset)), metrics.height())};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return m_edit->cursorPositionAt(m_edit->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    static QAccessibleInterface *factory(const QString &, QObject *object)
    {
        auto *field = qobject_cast<TimeInputField *>(object);
        return field ? new TimeFieldAccessible(field) : nullptr;
    }

private:
    QString shown() const { return m_edit->text(); }

    QLineEdit *m_edit;
};

} // namespace

TimeInputField::TimeInputField(int minutes, const std::optional<QString> &accessibilityID,
                               QWidget *parent)
    : QTimeEdit(parent)
{
    static const bool readable = [] {
        QAccessible::installFactory(&TimeFieldAccessible::factory);
        return true;
    }();
    Q_UNUSED(readable);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setFrame(false);
    setCalendarPopup(false);
    setFont(systemFont(13, FontWeight::regular));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A click or Tab focuses it, never the wheel passing over it.
    setFocusPolicy(Qt::StrongFocus);
    if (accessibilityID)
        setObjectName(*accessibilityID);
    applyFormat();
    applyTheme();
    setMinutes(minutes);
    m_announced = lineEdit()->text();
    connect(this, &QTimeEdit::timeChanged, this, [this](const QTime &time) {
        announceShownTime();
        emit minutesChanged(minutesOf(time));
    });
}

int TimeInputField::minutes() const
{
    return minutesOf(time());
}

bool TimeInputField::setMinutes(int minutes)
{
    const std::optional<QTime> t = timeForMinutes(minutes);
    if (!t)
        return false;
    if (*t != time())
        setTime(*t);
    return true;
}

std::optional<QTime> TimeInputField::timeForMinutes(int minutes)
{
    if (minutes < 0 || minutes > lastMinute)
        return std::nullopt;
    return QTime(minutes / 60, minutes % 60);
}

void TimeInputField::applyFormat()
{
    // Hours and minutes only, as the locale writes them.
    QString format = locale().timeFormat(QLocale::ShortFormat);
    format.remove(QStringLiteral(":ss")).remove(QStringLiteral(".ss")).remove(QStringLiteral("ss"));
    setDisplayFormat(format.trimmed());
    m_announced = lineEdit()->text();
}

void TimeInputField::announceShownTime()
{
    // Qt's time edit says nothing of a new time; the field reads its time as
    // both value and text, so readers hear of it through either.
    const QString shown = lineEdit()->text();
    if (shown == m_announced)
        return;
    QAccessibleTextUpdateEvent text(this, 0, m_announced, shown);
    QAccessible::updateAccessibility(&text);
    QAccessibleValueChangeEvent value(this, shown);
    QAccessible::updateAccessibility(&value);
    m_announced = shown;
}

void TimeInputField::applyTheme()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Window, Qt::transparent);
    pal.setColor(QPalette::Text, Color::ink().resolve(this));
    pal.setColor(QPalette::Highlight, Color::accent().resolve(this));
    pal.setColor(QPalette::HighlightedText, Color::onAccent().resolve(this));
    setPalette(pal);
}

void TimeInputField::wheelEvent(QWheelEvent *event)
{
    // Left to the scroller around the field, as if the field were not there.
    event->ignore();
}

bool TimeInputField::event(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        applyFormat();
    else if (Environment::isChange(event))
        applyTheme();
    return QTimeEdit::event(event);
}

} // namespace halvex
