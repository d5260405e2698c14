#include "platform/ProcessExit.h"

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include <QByteArray>
#include <QtGlobal>

#include "platform/Log.h"

namespace platform::ProcessExit {

namespace {

struct Hook {
    std::function<bool()> handler;
    std::thread::id thread;
    bool registered = false;
    QtMessageHandler qtHandler = nullptr;
};

// What Qt's X11 layer says on the main thread right before its exit(1).
constexpr char brokenConnection[] = "The X11 connection broke";

// Never ended: exit() may run it after every static made later is gone.
Hook &hook()
{
    static auto *hook = new Hook;
    return *hook;
}

// Runs the handler once, on the main thread, and ends the process with
// `status` (1 when the handler failed). Nothing made before is ended: other
// threads still run, and statics ended under them have crashed it.
void endHere(int status)
{
    Hook &h = hook();
    if (!h.handler || std::this_thread::get_id() != h.thread)
        return;
    const std::function<bool()> handler = std::exchange(h.handler, {});
    const bool done = handler();
    // What was written so far reaches its files.
    std::fflush(nullptr);
    std::_Exit(done ? status : 1);
}

void runAtExit(int status, void *)
{
    endHere(status);
}

// Taken while everything still exists, before exit() ends the statics made
// since the handler was set, and ended as Qt would have ended it.
void onQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (const QtMessageHandler next = hook().qtHandler)
        next(type, context, message);
    if (type == QtWarningMsg && message.startsWith(QLatin1String(brokenConnection)))
        endHere(1);
}

} // namespace

void setHandler(std::function<bool()> handler)
{
    Hook &h = hook();
    h.thread = std::this_thread::get_id();
    h.handler = std::move(handler);
    if (h.registered || !h.handler)
        return;
    // Made before the handler is registered, so that they outlive it.
    for (const Logger *logger : {&log::app(), &log::persistence(), &log::usage(), &log::triggers()})
        (void)logger;
    h.registered = ::on_exit(runAtExit, nullptr) == 0;
    h.qtHandler = qInstallMessageHandler(onQtMessage);
}

} // namespace platform::ProcessExit
