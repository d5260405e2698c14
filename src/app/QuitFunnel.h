#pragma once

#include <functional>

#include <QObject>

class QCoreApplication;

namespace halvex {

// The one way out of the application. Whatever asks for the stop (the
// popover's quit button, SIGTERM, the session ending, any quit() of the
// application) lands in request(); the first request runs `prepare`, which
// answers once through its callback, and then `finish`, exactly once. Later
// requests join the one under way. A quit the user asked for may first be
// put to `confirm`, which can keep the application running; a stop that
// does not ask (SIGTERM, the session ending) withdraws a question under way
// and goes on. Main thread only.
class QuitFunnel final : public QObject {
    Q_OBJECT
public:
    struct Steps {
        // Work that must end before the stop; calls `proceed` once.
        std::function<void(std::function<void()> proceed)> prepare;
        // The orderly stop and the end of the event loop.
        std::function<void()> finish;
        // Asked first when the user quits; answers at most once: true goes
        // on, false keeps the application running. Empty: nothing is asked.
        std::function<void(std::function<void(bool goOn)> answer)> confirm{};
        // Takes back a question under way that will not be answered.
        std::function<void()> withdraw{};
    };

    // The user's own quit may be questioned; a stop from outside is not.
    enum class Way { asking, ending };

    explicit QuitFunnel(Steps steps, QObject *parent = nullptr);
    ~QuitFunnel() override;
    Q_DISABLE_COPY_MOVE(QuitFunnel)

    void request(Way way = Way::asking);
    bool isRequested() const { return m_state == State::preparing || m_state == State::finished; }
    bool isConfirming() const { return m_state == State::confirming; }
    bool isFinished() const { return m_state == State::finished; }

    // Turns the application's own quit (its Quit event) into a request, so
    // that nothing leaves the event loop around the funnel.
    void interceptQuit(QCoreApplication &application);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class State { running, confirming, preparing, finished };

    void prepare();
    void proceed();

    Steps m_steps;
    State m_state = State::running;
    // Tells an answer to the question under way from one to an older one.
    quint64 m_question = 0;
};

} // namespace halvex
