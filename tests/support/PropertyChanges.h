#pragma once

#include <cstdlib>
#include <optional>

#include <xcb/xcb.h>

#include "platform/X11Connection.h"

namespace testing {

// Counts the changes of one property of a window as the X server reports
// them, on a connection of its own: a change undone at once still counts.
class PropertyChanges final {
public:
    // Of the root window.
    explicit PropertyChanges(const char *property)
        : PropertyChanges(std::nullopt, property)
    {}
    PropertyChanges(std::optional<quint32> window, const char *property)
        : m_window(window.value_or(m_x.root()))
        , m_property(m_x.atom(property))
    {
        const quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_x.connection(), m_window, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_x.connection());
    }
    int count()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_x.connection())) {
            const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            m_count += (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                       notify->window == m_window && notify->atom == m_property;
            std::free(event);
        }
        return m_count;
    }

private:
    platform::X11Connection m_x;
    quint32 m_window;
    quint32 m_property;
    int m_count = 0;
};

} // namespace testing
