#include "platform/ProcessExit.h"

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "platform/Log.h"

namespace platform::ProcessExit {

namespace {

struct Hook {
    std::function<bool()> handler;
    std::thread::id thread;
    bool registered = false;
};

// Never ended: exit() may run it after every static made later is gone.
Hook &hook()
{
    static auto *hook = new Hook;
    return *hook;
}

void runAtExit()
{
    Hook &h = hook();
    if (!h.handler || std::this_thread::get_id() != h.thread)
        return;
    const std::function<bool()> handler = std::exchange(h.handler, {});
    if (handler())
        return;
    // What was written so far reaches its files; what exit() would still end
    // does not matter any more.
    std::fflush(nullptr);
    std::_Exit(1);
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
    h.registered = std::atexit(runAtExit) == 0;
}

} // namespace platform::ProcessExit
