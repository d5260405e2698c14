/*
 * Builds the brutal confession step of the friction panel: a title, a wait line, a prompt, an
 * editor, a character counter, and cancel and submit buttons. The editor is bound both ways to the
 * view model's confession text. Countdown, remaining-count and readiness signals all run refresh,
 * which rewrites the wait line and counter and enables submit. Texts are set in retranslate, which
 * runs once at construction and again on every language change.
 */
#include "friction/BrutalConfessionFlow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "friction/FrictionViewModel.h"
#include "ui/Color.h"
#include "ui/DestructiveButton.h"
#include "ui/KitLabel.h"
#include "ui/OutlinedTextEdit.h"
#include "ui/PrimaryButton.h"
#include "ui/Typography.h"

namespace halvex {

BrutalConfessionFlow::BrutalConfessionFlow(FrictionViewModel &viewModel, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    // The button lambdas capture the view model pointer, not this.
    FrictionViewModel *vm = &viewModel;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);

    m_title = new KitLabel({}, Typography::headline17Semibold(), Color::ink(), this);
    m_title->setWordWrap(true);
    m_wait = new KitLabel({}, Typography::caption11(), Color::inkMuted(), this);
    m_wait->setObjectName(QStringLiteral("friction.brutal.countdown"));
    m_prompt = new KitLabel({}, Typography::body13(), Color::inkMuted(), this);
    m_prompt->setWordWrap(true);

    m_editorFrame = new OutlinedTextEdit(
        QMargins(editorPadding, editorPadding, editorPadding, editorPadding), this);
    m_editorFrame->setMinimumHeight(editorMinimumHeight);
    m_editor = m_editorFrame->editor();
    m_editor->setObjectName(QStringLiteral("friction.brutal.confession"));
    m_editor->document()->setDocumentMargin(0);
    // Starts from the view model's text, so an earlier confession shows up again.
    m_editor->setPlainText(vm->brutalConfession());

    m_counter = new KitLabel({}, Typography::caption11(), Color::inkMuted(), this);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(spacing);
    m_cancel = new PrimaryButton({.action = [vm] { vm->cancelBrutal(); }});
    m_cancel->setObjectName(QStringLiteral("friction.brutal.cancel"));
    // Submit starts disabled, and refresh turns it on only once the view model reports the
    // confession ready.
    m_submit = new DestructiveButton(
        {.action = [vm] { vm->submitBrutalConfession(); }, .isEnabled = false});
    m_submit->setObjectName(QStringLiteral("friction.brutal.submit"));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_submit);
    buttons->addStretch(1);

    column->addWidget(m_title);
    column->addWidget(m_wait);
    column->addWidget(m_prompt);
    column->addWidget(m_editorFrame, 1);
    column->addWidget(m_counter);
    column->addLayout(buttons);
    // A zero stretch after the buttons leaves the extra height to the editor, which was added with
    // stretch 1.
    column->addStretch(0);

    // Both ways: what is typed goes to the view model, and what the view
    // model sets (cancel empties it) comes back.
    connect(m_editor, &QPlainTextEdit::textChanged, this,
            [this] { m_viewModel.setBrutalConfession(m_editor->toPlainText()); });
    connect(vm, &FrictionViewModel::brutalConfessionChanged, this, [this] {
        // Comparing first stops text that already matches from being set again. Setting it would
        // move the cursor and send textChanged back into the view model.
        if (m_editor->toPlainText() != m_viewModel.brutalConfession())
            m_editor->setPlainText(m_viewModel.brutalConfession());
    });
    connect(vm, &FrictionViewModel::countdownRemainingChanged, this,
            &BrutalConfessionFlow::refresh);
    connect(vm, &FrictionViewModel::confessionRemainingChanged, this,
            &BrutalConfessionFlow::refresh);
    connect(vm, &FrictionViewModel::isConfessionReadyChanged, this, &BrutalConfessionFlow::refresh);
    // This sets every text and then runs refresh, so the first paint already shows the current
    // countdown and counter.
    retranslate();
}

QString BrutalConfessionFlow::counterText(int remaining)
{
    // Any count below 1, zero or negative, means ready. Example: 12 gives "Characters still
    // needed: 12".
    if (remaining < 1)
        //% "That's enough."
        return qtTrId("friction.brutal.confessionReady");
    //% "Characters still needed: %1"
    return qtTrId("friction.brutal.confessionRemaining").arg(remaining);
}

QString BrutalConfessionFlow::counterLine() const
{
    // Returns the counter as last set by refresh.
    return m_counter->text();
}

void BrutalConfessionFlow::retranslate()
{
    //% "Break your %n\u2011day streak?"
    m_title->setText(qtTrId("friction.brutal.title", m_viewModel.days()));
    //% "Write down why you are breaking it, in at least 40 characters."
    m_prompt->setText(qtTrId("friction.brutal.confessionPrompt"));
    // The field has no placeholder: the prompt above it is what it asks for.
    m_editor->setAccessibleName(m_prompt->text());
    //% "Keep my streak"
    m_cancel->setText(qtTrId("friction.brutal.cancel"));
    //% "Open anyway"
    m_submit->setText(qtTrId("friction.button.openAnyway"));
    // After a language change the wait line and counter are rebuilt in the new language too.
    refresh();
}

void BrutalConfessionFlow::refresh()
{
    const int seconds = m_viewModel.countdownRemaining();
    //% "Wait %1\u00a0s before you can open it."
    m_wait->setText(qtTrId("friction.brutal.wait").arg(seconds));
    // The wait text is always updated but shown only while seconds remain, so at 0 the line
    // disappears.
    m_wait->setVisible(seconds > 0);
    m_counter->setText(counterText(m_viewModel.confessionRemaining()));
    m_submit->setEnabled(m_viewModel.isConfessionReady());
}

void BrutalConfessionFlow::changeEvent(QEvent *event)
{
    // retranslate runs before the base handler sees the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace halvex
