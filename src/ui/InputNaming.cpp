#include "ui/InputNaming.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace halvex {

InputNaming::InputNaming(QWidget *input, std::function<QString()> caption)
    : QObject(input)
    , m_input(input)
    , m_caption(std::move(caption))
{
    input->installEventFilter(this);
    refresh();
}

void InputNaming::refresh()
{
    const QString current = m_input->accessibleName();
    if (!current.isEmpty() && current != m_given)
        return;
    const QString caption = m_caption ? m_caption() : QString();
    const QString name =
        caption.isEmpty() ? m_input->property("placeholderText").toString() : caption;
    m_given = name;
    // Setting the name announces a change to a screen reader: only a real one.
    if (name != current)
        m_input->setAccessibleName(name);
}

bool InputNaming::eventFilter(QObject *watched, QEvent *event)
{
    // A language change reaches the input after its owners have translated.
    if (watched == m_input &&
        (event->type() == QEvent::Show || event->type() == QEvent::LanguageChange ||
         event->type() == QEvent::FocusIn))
        refresh();
    return QObject::eventFilter(watched, event);
}

} // namespace halvex
