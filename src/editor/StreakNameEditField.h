#pragma once

#include <memory>

#include <QWidget>

namespace halvex {

class Streak;
class StreakEngine;
class TextInputField;

// Renames a stored streak as the user types: every change of the text is
// stored at once through the engine's name binding (which stamps, saves,
// reloads the list and plans the milestones again), trimmed of blanks and
// tabs at both ends. A blank text, or the stored name again, stores
// nothing; the field keeps showing what was typed.
//
// The field follows the stored name: a rename made elsewhere (another view
// of the streak, another window) replaces its text at once, the cursor
// staying where it was or at the end, and is not stored again as an edit.
// A text that stores the name as it is (the user's " News " for "News")
// is left as typed; a blanked one takes the stored name again when the
// field is shown again. A deleted streak changes no more: its views show a
// note in place of the field, and the binding refuses its renames.
//
// Identifier: "streakEditor.field.name".
class StreakNameEditField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StreakNameEditField)
public:
    StreakNameEditField(const std::shared_ptr<Streak> &streak, StreakEngine &engine,
                        QWidget *parent = nullptr);

    // Stores `text` as the streak's name, as a change of the field does.
    static void commit(StreakEngine &engine, const std::shared_ptr<Streak> &streak,
                       const QString &text);

    TextInputField *field() const { return m_field; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void takeStoredName();
    void retranslate();

    std::shared_ptr<Streak> m_streak;
    TextInputField *m_field;
    // Set while the text is the store's, not the user's.
    bool m_takingStoredName = false;
};

} // namespace halvex
