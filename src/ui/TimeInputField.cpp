#include "ui/TimeInputField.h"

#include <QAccessibleWidget>
#include <QLineEdit>

#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/Typography.h"

namespace halvex {

namespace {

// A time field as a screen reader reads it: its value is the time it shows.
// Qt's own spin-box reading offers a numeric value, which a time edit has
// not, so readers announced 0; this one offers the shown text instead,
// through the text of the edit inside.
class TimeFieldAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TimeFieldAccessible(TimeInputField *field)
        : QAccessibleWidget(field, QAccessible::SpinBox)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<TimeInputField *>(widget())->text();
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
        if (auto *e = edit())
            e->selection(index, start, end);
    }
    int selectionCount() const override { return edit() ? edit()->selectionCount() : 0; }
    void addSelection(int start, int end) override
    {
        if (auto *e = edit())
            e->addSelection(start, end);
    }
    void removeSelection(int index) override
    {
        if (auto *e = edit())
            e->removeSelection(index);
    }
    void setSelection(int index, int start, int end) override
    {
        if (auto *e = edit())
            e->setSelection(index, start, end);
    }
    int cursorPosition() const override { return edit() ? edit()->cursorPosition() : 0; }
    void setCursorPosition(int position) override
    {
        if (auto *e = edit())
            e->setCursorPosition(position);
    }
    QString text(int start, int end) const override
    {
        return edit() ? edit()->text(start, end) : QString();
    }
    int characterCount() const override { return edit() ? edit()->characterCount() : 0; }
    QRect characterRect(int offset) const override
    {
        return edit() ? edit()->characterRect(offset) : QRect();
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit() ? edit()->offsetAtPoint(point) : -1;
    }
    void scrollToSubstring(int start, int end) override
    {
        if (auto *e = edit())
            e->scrollToSubstring(start, end);
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return edit() ? edit()->attributes(offset, start, end) : QString();
    }

    static QAccessibleInterface *factory(const QString &, QObject *object)
    {
        auto *field = qobject_cast<TimeInputField *>(object);
        return field ? new TimeFieldAccessible(field) : nullptr;
    }

private:
    QAccessibleTextInterface *edit() const
    {
        QAccessibleInterface *inner =
            QAccessible::queryAccessibleInterface(widget()->findChild<QLineEdit *>());
        return inner ? inner->textInterface() : nullptr;
    }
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
    if (accessibilityID)
        setObjectName(*accessibilityID);
    applyFormat();
    applyTheme();
    setMinutes(minutes);
    connect(this, &QTimeEdit::timeChanged, this,
            [this](const QTime &time) { emit minutesChanged(minutesOf(time)); });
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

bool TimeInputField::event(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        applyFormat();
    else if (Environment::isChange(event))
        applyTheme();
    return QTimeEdit::event(event);
}

} // namespace halvex
