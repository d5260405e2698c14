#include "kit/TerminationSignal.h"

#include <csignal>

#include <QCoreApplication>

#include "platform/SignalNotifier.h"

namespace fennimar::TerminationSignal {

namespace {
bool installed = false;
} // namespace

void install()
{
    install([] { QCoreApplication::quit(); });
}

void install(std::function<void()> onTerminate)
{
    if (installed)
        return;
    installed = true;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // Started with hangups or interrupts ignored (nohup, a job in the
        // background), the process keeps ignoring them, as it was asked to.
        struct sigaction current {};
        if (signal != SIGTERM && sigaction(signal, nullptr, &current) == 0 &&
            current.sa_handler == SIG_IGN)
            continue;
        // Kept for the life of the process, like the handler it stands for.
        auto *source = new platform::SignalNotifier(signal);
        QObject::connect(source, &platform::SignalNotifier::received, source,
                         [onTerminate] { onTerminate(); });
    }
}

} // namespace fennimar::TerminationSignal
