#pragma once

#include <QString>

namespace halvex {

// Why a running browser's pages cannot be read although accessibility is
// on: it is not on the accessibility bus, and
enum class UnreadableCause {
    // it was opened before accessibility was switched on, and a browser of
    // its kind joins only when it starts with it on;
    openedBeforeAccessibility,
    // its profile switches its accessibility off;
    accessibilitySwitchedOff,
    // it was opened on an accessibility bus that has gone since;
    openedOnGoneBus,
    // nothing more is known.
    offTheBus,
};

// Why, in words the user can act on: what to do about it; at length, and
// short for a banner.
QString unreadableReasonText(UnreadableCause cause, const QString &browserName);
QString unreadableBannerText(UnreadableCause cause, const QString &browserName);
// Why, for the log.
const char *unreadableLogText(UnreadableCause cause);

} // namespace halvex
