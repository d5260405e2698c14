#include "platform/X11FrontGuard.h"

#include <cstdlib>
#include <utility>

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include "platform/XcbReply.h"

namespace platform {

namespace {

// EWMH source indication of a pager: a request on the user's behalf, which
// window managers honour without focus-stealing prevention.
constexpr quint32 sourcePager = 2;

} // namespace

X11FrontGuard::X11FrontGuard(const QByteArray &displayName, QObject *parent)
    : QObject(parent)
    , m_connection(displayName)
    , m_desktops(displayName)
{
    if (!m_connection.isValid())
        return;
    m_activeAtom = m_connection.atom("_NET_ACTIVE_WINDOW");
    m_stackingAtom = m_connection.atom("_NET_CLIENT_LIST_STACKING");
    m_desktopAtom = m_connection.atom("_NET_WM_DESKTOP");
    m_restackAtom = m_connection.atom("_NET_RESTACK_WINDOW");
    m_checkAtom = m_connection.atom("_NET_SUPPORTING_WM_CHECK");
    m_managerAtom = m_connection.atom("MANAGER");
    m_selectionAtom =
        m_connection.atom(QByteArray("WM_S" + QByteArray::number(m_connection.screenNumber())));
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection.connection()),
                                     QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11FrontGuard::readEvents);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] { update(true); });
}

X11FrontGuard::~X11FrontGuard()
{
    release();
}

void X11FrontGuard::hold(const QList<Window> &windows)
{
    if (!m_connection.isValid())
        return;
    const QList<Window> before = m_held;
    release();
    m_held = windows;
    xcb_connection_t *c = m_connection.connection();
    // A line from the lowest window up, whatever the order before was: a
    // link left from it could make a loop. The lowest window and those no
    // longer held belong to none, before any new link is written.
    for (const Window window : before) {
        if (!windows.contains(window))
            xcb_delete_property(c, window, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    if (!windows.isEmpty())
        xcb_delete_property(c, windows.first(), XCB_ATOM_WM_TRANSIENT_FOR);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        m_desktops.showOnAllDesktops(windows[i]);
        if (i > 0)
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, windows[i], XCB_ATOM_WM_TRANSIENT_FOR,
                                XCB_ATOM_WINDOW, 32, 1, &windows[i - 1]);
    }
    // Our masks are this connection's own: Qt's on its connection stay. The
    // root's structure events bring a new window manager's announcement.
    const quint32 rootMask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, m_connection.root(), XCB_CW_EVENT_MASK, &rootMask);
    watch(windows, true);
    watchManager();
    xcb_flush(c);
    // Already mapped, they may be covered now.
    update();
    // The round trips may have left events in xcb's queue without the
    // socket becoming readable again.
    QMetaObject::invokeMethod(this, &X11FrontGuard::readEvents, Qt::QueuedConnection);
}

void X11FrontGuard::release()
{
    if (!m_connection.isValid() || m_held.isEmpty())
        return;
    watch({m_connection.root()}, false);
    // A window already destroyed answers with an error, which is dropped.
    watch(m_held, false);
    if (m_manager != XCB_NONE)
        watch({std::exchange(m_manager, XCB_NONE)}, false);
    xcb_flush(m_connection.connection());
    m_held.clear();
    m_actedOn.reset();
    m_retry.stop();
}

void X11FrontGuard::watch(const QList<Window> &windows, bool on) const
{
    const quint32 mask = on ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
    for (const Window window : windows)
        xcb_change_window_attributes(m_connection.connection(), window, XCB_CW_EVENT_MASK, &mask);
}

void X11FrontGuard::watchManager()
{
    xcb_connection_t *c = m_connection.connection();
    const auto owner = [&] {
        auto r = xcbReply(
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selectionAtom), nullptr));
        return r ? Window(r->owner) : Window(XCB_NONE);
    };
    // Its window goes when it ends; one gone before it was watched is seen
    // on the second look.
    for (Window found = owner(); found != m_manager; found = owner()) {
        if (m_manager != XCB_NONE)
            watch({m_manager}, false);
        m_manager = found;
        if (found != XCB_NONE) {
            const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(c, found, XCB_CW_EVENT_MASK, &mask);
        }
    }
}

X11FrontGuard::Window X11FrontGuard::focusedWindow() const
{
    xcb_connection_t *c = m_connection.connection();
    auto r = xcbReply(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return r ? Window(r->focus) : Window(XCB_NONE);
}

void X11FrontGuard::managerChanged()
{
    m_actedOn.reset();
    m_retry.stop();
    watchManager();
    m_managerIsNew = m_manager != XCB_NONE;
    if (m_manager == XCB_NONE)
        standWithoutManager();
    else
        update();
}

void X11FrontGuard::standWithoutManager()
{
    // The X server put the windows back where their window manager left
    // them, in an order of its own.
    xcb_connection_t *c = m_connection.connection();
    Window focus = XCB_NONE;
    for (const Window window : std::as_const(m_held)) {
        auto attributes = xcbReply(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const quint32 above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        focus = window;
    }
    if (focus != XCB_NONE && focus == m_held.last())
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, focus, XCB_CURRENT_TIME);
    xcb_flush(c);
}

void X11FrontGuard::readEvents()
{
    xcb_connection_t *c = m_connection.connection();
    for (;;) {
        bool changed = false;
        bool manager = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            switch (event->response_type & 0x7f) {
            case XCB_PROPERTY_NOTIFY: {
                const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
                if (notify->window == m_connection.root()) {
                    changed =
                        changed || notify->atom == m_activeAtom || notify->atom == m_stackingAtom;
                    manager = manager || notify->atom == m_checkAtom;
                } else {
                    changed = changed ||
                              (notify->atom == m_desktopAtom && m_held.contains(notify->window));
                }
                break;
            }
            case XCB_CLIENT_MESSAGE: {
                // A new owner's announcement of a manager selection.
                const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
                manager = manager || (message->type == m_managerAtom && message->format == 32 &&
                                      message->data.data32[1] == m_selectionAtom);
                break;
            }
            case XCB_DESTROY_NOTIFY:
                manager = manager ||
                          reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window ==
                              m_manager;
                break;
            default:
                break;
            }
            std::free(event);
        }
        if (xcb_connection_has_error(c)) {
            // The X server went away; nothing more will come.
            m_notifier->setEnabled(false);
            return;
        }
        if ((!changed && !manager) || m_held.isEmpty())
            return;
        // Reads the server again, which may queue further events: loop.
        if (manager)
            managerChanged();
        else
            update();
    }
}

void X11FrontGuard::update(bool retry)
{
    const QList<Window> stacking = m_connection.stackingOrder();
    QList<Window> managed;
    for (const Window window : std::as_const(m_held)) {
        if (stacking.contains(window))
            managed << window;
    }
    if (managed.isEmpty())
        return;
    keepOnAllDesktops(managed);
    keepInFront(managed, Front{m_connection.activeWindow(), stacking}, retry);
    xcb_flush(m_connection.connection());
}

void X11FrontGuard::keepOnAllDesktops(const QList<Window> &managed) const
{
    for (const Window window : managed) {
        const std::optional<quint32> desktop = m_desktops.desktopOf(window);
        if (desktop && *desktop != X11AllDesktops::allDesktops)
            m_desktops.showOnAllDesktops(window);
    }
}

void X11FrontGuard::keepInFront(const QList<Window> &managed, const Front &front, bool retry)
{
    // Held ones in their order, and nothing else above the lowest.
    bool covered = false;
    qsizetype previous = -1;
    for (const Window window : managed) {
        const qsizetype at = front.stacking.indexOf(window);
        covered = covered || at < previous;
        previous = at;
    }
    const qsizetype lowest = front.stacking.indexOf(managed.first());
    for (qsizetype i = lowest + 1; i < front.stacking.size() && !covered; ++i) {
        const Window window = front.stacking.at(i);
        covered = !m_held.contains(window);
    }
    // A window manager that took over names the window it found active (or
    // its predecessor's leftover) before it has given it the keys: until the
    // X server's focus is there, or the requests are given up, it is asked.
    if (m_managerIsNew && focusedWindow() == m_held.last())
        m_managerIsNew = false;
    // With the focus on no window, a window in full screen stands above all.
    const bool focusElsewhere = m_managerIsNew || !front.active || !m_held.contains(*front.active);
    // The window that takes the focus is not up yet: nothing to give it.
    const bool canFocus = managed.last() == m_held.last();
    if (!covered && !(focusElsewhere && canFocus)) {
        m_actedOn.reset();
        m_retry.stop();
        return;
    }
    if (m_actedOn != front) {
        m_actedOn = front;
        m_attempts = 0;
    } else if (!retry || m_attempts > retries) {
        // Asked already: the window manager's echo of a request is no
        // reason to ask again, only the retry is.
        return;
    }
    if (m_attempts < retries)
        m_retry.start(firstRetryMs << m_attempts);
    ++m_attempts;
    if (m_attempts > retries)
        m_managerIsNew = false;
    for (const Window window : managed)
        m_connection.sendToWindowManager(window, m_restackAtom,
                                         {sourcePager, XCB_NONE, XCB_STACK_MODE_ABOVE, 0, 0});
    if (focusElsewhere && canFocus)
        m_connection.sendToWindowManager(
            managed.last(), m_activeAtom,
            {sourcePager, XCB_CURRENT_TIME, front.active.value_or(XCB_NONE), 0, 0});
}

} // namespace platform
