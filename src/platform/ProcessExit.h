#pragma once

#include <functional>

namespace platform {

// The last word of a process ended with exit() from inside its event loop,
// as Qt's X11 layer ends it when the X server goes away (at the end of a
// session): no quit path runs then, the stack is not unwound, and only what
// exit() itself runs gets a turn.
namespace ProcessExit {

// From now on, when Qt's X11 layer says its connection broke, or at an
// exit() on the calling (main) thread, `handler` runs once and the process
// ends at once, with status 1 from Qt's X11 layer, else with exit()'s,
// and with 1 whatever it was when the handler answers false. The end comes
// before exit() would end statics while other threads still use them; stdio
// is flushed, nothing else is ended. At Qt's word everything still exists;
// at a bare exit() the statics made after the first call are gone already,
// so the handler may use only what existed then (the logs are made first).
// What it writes through a buffer it must flush itself. An empty handler
// takes it back; an exit() on another thread runs nothing.
void setHandler(std::function<bool()> handler);

} // namespace ProcessExit
} // namespace platform
