#include "editor/StreakNameEditField.h"

#include <QEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "editor/StreakFollower.h"
#include "engine/StreakEngine.h"
#include "engine/TrimmedBlanks.h"
#include "ui/TextInputField.h"

namespace halvex {

StreakNameEditField::StreakNameEditField(const std::shared_ptr<Streak> &streak,
                                         StreakEngine &engine, QWidget *parent)
    : QWidget(parent)
    , m_streak(streak)
    , m_field(new TextInputField(
          {.title = QString(), .accessibilityID = QStringLiteral("streakEditor.field.name")}))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
    // Typing, pasting, undoing, an input method or a screen reader's edit
    // all change the text; only the store's own name is not written back.
    connect(m_field, &TextInputField::textChanged, this, [this, &engine](const QString &text) {
        if (!m_takingStoredName)
            commit(engine, m_streak, text);
    });
    followStreak(this, streak, {QStringLiteral("name")}, [this] { takeStoredName(); });
    // Showing the stored name counts as a change: a stored name with blanks
    // around it is trimmed now.
    commit(engine, streak, m_field->text());
    // A long name shows its start.
    m_field->input()->setCursorPosition(0);
    retranslate();
}

void StreakNameEditField::commit(StreakEngine &engine, const std::shared_ptr<Streak> &streak,
                                 const QString &text)
{
    const QString name = trimmedBlanks(text);
    if (name.isEmpty() || name == streak->name())
        return;
    // The binding refuses a streak deleted meanwhile.
    engine.setName(streak, name);
}

void StreakNameEditField::takeStoredName()
{
    QLineEdit *input = m_field->input();
    const QString stored = m_streak->name();
    const QString shown = input->text();
    // The user's own text for this name stays as typed, blanks and cursor
    // with it: the commit it made is what changed the name.
    if (shown == stored || trimmedBlanks(shown) == stored)
        return;
    const int caret = input->cursorPosition();
    const QScopedValueRollback taking(m_takingStoredName, true);
    // Also forgets the undo steps: undoing them would bring back, and
    // store, the name that was replaced elsewhere.
    input->setText(stored);
    input->setCursorPosition(qMin(caret, int(stored.size())));
}

void StreakNameEditField::retranslate()
{
    //% "Name"
    m_field->setTitle(qtTrId("streakEditor.new.name.title"));
    //% "e.g. Social media"
    m_field->setPlaceholder(qtTrId("streakEditor.new.name.placeholder"));
}

void StreakNameEditField::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A field left blank shows the stored name again.
    takeStoredName();
}

void StreakNameEditField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace halvex
