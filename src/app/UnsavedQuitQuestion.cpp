/*
 * Builds the question window once, in the constructor, and answers through one path, answer().
 * That path is reached from either button, from the window being closed, or from a save that
 * leaves no changes. answer() takes the callback out first, hides the window and deletes it later,
 * gives back the activation policy if present() took it, and only then calls back. A test answer
 * set with setNextAnswer() replaces the window: none is built, and present() answers from the
 * event loop.
 */
#include "app/UnsavedQuitQuestion.h"

#include <utility>

#include <QEvent>
#include <QVBoxLayout>

#include "friction/HalvexLocalizedRoot.h"
#include "kit/ActivationPolicyCoordinator.h"
#include "kit/WindowPlacement.h"
#include "model/ModelContext.h"
#include "ui/NoticeView.h"
#include "ui/TitledWindow.h"
#include "ui/UnsavedChangesNotice.h"

namespace halvex {

namespace {
// Shared by every question in the process. The next present() without a window takes it, so it
// answers one question only.
std::optional<UnsavedQuitQuestion::Answer> nextAnswer;
} // namespace

UnsavedQuitQuestion::UnsavedQuitQuestion(Services services, UnsavedChangesMonitor::Reason reason,
                                         std::function<void(Answer)> answered, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_answered(std::move(answered))
{
    // With a test answer waiting, no window is built, and both present() and answerIfStored()
    // check for the resulting null m_window.
    if (nextAnswer)
        return;
    const QPointer<UnsavedQuitQuestion> self(this);
    m_window = new TitledWindow({
        .objectName = QStringLiteral("unsaved_quit.window"),
        // The product's name, never translated.
        .title = [] { return QStringLiteral("Halvex"); },
        .didClose =
            [self] {
                // Closed without a choice: nothing is lost.
                if (self)
                    self->answer(Answer::keepRunning);
            },
        .flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint,
    });
    auto *layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *root = new HalvexLocalizedRoot(m_services.context, m_services.theme,
                                         m_services.translations, m_window);
    const NoticeView::Topic topic{
        .tone = NoticeView::Topic::Tone::warning,
        //% "Some changes are not stored"
        .title = qtTrId("unsaved.quit.title"),
        .paragraphs =
            {
                UnsavedChangesNotice::notStoredText() + u' ' +
                    UnsavedChangesNotice::reasonText(reason),
                //% "If you quit now, these changes are lost. If Halvex keeps running, it keeps them
                // and stores them as soon as it can."
                qtTrId("unsaved.quit.loss"),
            },
        .objectName = QStringLiteral("unsaved_quit.topic"),
    };
    m_view =
        new NoticeView({topic}, {
                                    NoticeView::Action{
                                        //% "Quit anyway"
                                        .title = qtTrId("unsaved.quit.anyway"),
                                        .perform =
                                            [self] {
                                                if (self)
                                                    self->answer(Answer::quitAnyway);
                                            },
                                        .objectName = QStringLiteral("unsaved_quit.quit_anyway"),
                                    },
                                    NoticeView::Action{
                                        //% "Keep Halvex running"
                                        .title = qtTrId("unsaved.quit.keep_running"),
                                        .perform =
                                            [self] {
                                                if (self)
                                                    self->answer(Answer::keepRunning);
                                            },
                                        .primary = true,
                                        .objectName = QStringLiteral("unsaved_quit.keep_running"),
                                    },
                                });
    root->setContent(m_view);
    layout->addWidget(root);
    // Fixed at the size the content asks for, so the window cannot be resized.
    m_window->setFixedSize(m_window->sizeHint());
    m_window->installEventFilter(this);
    // Judged after the save that stored them has finished.
    connect(&m_services.context, &ModelContext::didSave, this, [this] {
        // Tied to this object, so the connection ends when the question is deleted.
        QMetaObject::invokeMethod(this, &UnsavedQuitQuestion::answerIfStored, Qt::QueuedConnection);
    });
}

UnsavedQuitQuestion::~UnsavedQuitQuestion()
{
    // Emptied first: if tearing the window down reaches answer() through didClose, no callback
    // runs from a question being destroyed.
    m_answered = {};
    delete m_window;
    // answer() releases the policy when it runs, so this release covers only a question deleted
    // while still shown.
    if (m_holdsPolicy)
        m_services.activationPolicy.release();
}

void UnsavedQuitQuestion::setNextAnswer(std::optional<Answer> answer)
{
    nextAnswer = answer;
}

QWidget *UnsavedQuitQuestion::window() const
{
    return m_window;
}

void UnsavedQuitQuestion::present()
{
    if (!m_window) {
        // std::exchange empties the test answer, so only this question receives it.
        if (const std::optional<Answer> given = std::exchange(nextAnswer, std::nullopt)) {
            // Queued so that present() returns before the answer arrives, as it would with a real
            // window.
            QMetaObject::invokeMethod(
                this, [this, given] { answer(*given); }, Qt::QueuedConnection);
        }
        return;
    }
    fennimar::WindowPlacement::centerOnActiveScreen(m_window);
    // Acquired once however often present() runs, and m_holdsPolicy pairs it with exactly one
    // release.
    if (!m_holdsPolicy) {
        m_services.activationPolicy.acquire();
        m_holdsPolicy = true;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

bool UnsavedQuitQuestion::eventFilter(QObject *watched, QEvent *event)
{
    // The view gives Keep Halvex running the focus; Qt gives an activated
    // window's focus back as no key would, which draws no ring: given
    // again as by the keyboard, before Qt does.
    if (watched == m_window && event->type() == QEvent::WindowActivate) {
        if (QWidget *focus = m_window->focusWidget())
            focus->setFocus(Qt::TabFocusReason);
    }
    return QObject::eventFilter(watched, event);
}

void UnsavedQuitQuestion::answerIfStored()
{
    // Only an open question answers itself, and only when the context holds no changes after the
    // save.
    if (m_window && !m_services.context.hasChanges())
        answer(Answer::storedMeanwhile);
}

void UnsavedQuitQuestion::answer(Answer answer)
{
    // Taken out first, which makes any later answer a no-op: the window is already null, the
    // policy released and the callback empty.
    std::function<void(Answer)> answered = std::exchange(m_answered, {});
    if (TitledWindow *window = m_window) {
        m_window = nullptr;
        m_view = nullptr;
        window->hide();
        // Deleted later, because answer() may be running inside a callback of this window or its
        // view.
        window->deleteLater();
    }
    if (m_holdsPolicy) {
        m_holdsPolicy = false;
        m_services.activationPolicy.release();
    }
    // Called last, from a local copy, so the callback may delete this question.
    if (answered)
        answered(answer);
}

} // namespace halvex
