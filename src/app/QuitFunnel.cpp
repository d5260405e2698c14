/*
 * Runs the stop as a state machine of running, confirming, preparing and finished. request() moves
 * it forward. The confirm and prepare steps answer through callbacks that hold a QPointer, and a
 * confirm callback also holds its question number. Only proceed() reaches finished and calls
 * finish, and the event filter turns the application's Quit event into request() until then.
 */
#include "app/QuitFunnel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace halvex {

QuitFunnel::QuitFunnel(Steps steps, QObject *parent)
    : QObject(parent)
    , m_steps(std::move(steps))
{}

QuitFunnel::~QuitFunnel() = default;

void QuitFunnel::request(Way way)
{
    // An outside stop overrides a question on screen. Bumping the number makes its later answer
    // stale, withdraw takes the question back, and preparing starts at once.
    if (m_state == State::confirming && way == Way::ending) {
        ++m_question;
        if (m_steps.withdraw)
            m_steps.withdraw();
        prepare();
        return;
    }
    // When preparing or finished, this request joins the stop under way, and a second asking
    // request during a question is dropped.
    if (m_state != State::running)
        return;
    if (way == Way::asking && m_steps.confirm) {
        m_state = State::confirming;
        const quint64 question = ++m_question;
        QPointer<QuitFunnel> self(this);
        m_steps.confirm([self, question](bool goOn) {
            if (!self || self->m_state != State::confirming || self->m_question != question)
                return;
            if (goOn)
                self->prepare();
            else
                self->m_state = State::running;
        });
        return;
    }
    prepare();
}

void QuitFunnel::prepare()
{
    m_state = State::preparing;
    if (!m_steps.prepare) {
        proceed();
        return;
    }
    QPointer<QuitFunnel> self(this);
    m_steps.prepare([self] {
        if (self)
            self->proceed();
    });
}

void QuitFunnel::proceed()
{
    // Reaches finished only from preparing, so finish runs once even if the prepare callback fires
    // twice.
    if (m_state != State::preparing)
        return;
    m_state = State::finished;
    if (m_steps.finish)
        m_steps.finish();
}

void QuitFunnel::interceptQuit(QCoreApplication &application)
{
    application.installEventFilter(this);
}

bool QuitFunnel::eventFilter(QObject *watched, QEvent *event)
{
    // Once finished, the stop is ours and passes.
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance() &&
        m_state != State::finished) {
        request(Way::ending);
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace halvex
