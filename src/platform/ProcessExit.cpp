#include "platform/ProcessExit.h"

#include <cstdlib>
#include <thread>
#include <utility>

#include "platform/Log.h"

namespace platform::ProcessExit {

namespace {

struct Hook {
    std::function<void()> handler;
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
    const std::function<void()> handler = std::exchange(h.handler, {});
    handler();
}

} // namespace

void setHandler(std::function<void()> handler)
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
