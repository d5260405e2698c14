#pragma once

#include <functional>

namespace platform {

// The last word of a process ended with exit() from inside its event loop,
// as Qt's X11 layer ends it when the X server goes away (at the end of a
// session): no quit path runs then, the stack is not unwound, and only what
// exit() itself runs gets a turn.
namespace ProcessExit {

// From now on, an exit() on the calling (main) thread runs `handler` first,
// once; an empty handler takes it back. When the handler answers false, the
// process ends with status 1 whatever exit() was given. exit() has by then
// ended the statics made after the first call, in reverse order, so the
// handler may use only what existed at that call (the logs are made
// first). An exit() on another thread runs nothing: the main thread is
// still at work there.
void setHandler(std::function<bool()> handler);

} // namespace ProcessExit
} // namespace platform
