#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QPointer>

#include "model/UnsavedChangesMonitor.h"

class QWidget;

namespace fennimar {
class ActivationPolicyCoordinator;
}

namespace halvex {

class ModelContext;
class NoticeView;
class ThemeController;
class TitledWindow;
class TranslationLoader;

// Asked when the user quits while changes could not be stored even at a
// last try: quit anyway, losing them (said plainly), or keep Halvex running
// with them kept. In a window of its own, in the stored language and theme;
// closing it keeps Halvex running, and so does Return or Escape as it opens:
// only a deliberate choice loses the changes. Once they are stored while it
// is up, nothing is lost any more and it answers itself with the quit the
// user asked for. Main thread only.
class UnsavedQuitQuestion final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UnsavedQuitQuestion)
public:
    enum class Answer { keepRunning, quitAnyway, storedMeanwhile };

    struct Services {
        ModelContext &context;
        ThemeController &theme;
        TranslationLoader &translations;
        fennimar::ActivationPolicyCoordinator &activationPolicy;
    };

    // `answered` runs once, unless the question is deleted before.
    UnsavedQuitQuestion(Services services, UnsavedChangesMonitor::Reason reason,
                        std::function<void(Answer)> answered, QObject *parent = nullptr);
    ~UnsavedQuitQuestion() override;

    // Brings the window to the front, focused on keeping Halvex running with
    // the focus shown.
    // With a next answer set, that answer comes from the event loop instead
    // and nothing is shown.
    void present();

    // For tests: the answer of the next question asked, once.
    static void setNextAnswer(std::optional<Answer> answer);

    // Null once it has closed.
    QWidget *window() const;
    NoticeView *view() const { return m_view; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void answer(Answer answer);
    void answerIfStored();

    Services m_services;
    std::function<void(Answer)> m_answered;
    QPointer<TitledWindow> m_window;
    QPointer<NoticeView> m_view;
    bool m_holdsPolicy = false;
};

} // namespace halvex
