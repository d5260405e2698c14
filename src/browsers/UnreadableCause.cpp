#include "browsers/UnreadableCause.h"

namespace halvex {

QString unreadableReasonText(UnreadableCause cause, const QString &browserName)
{
    switch (cause) {
    case UnreadableCause::openedBeforeAccessibility:
        break;
    case UnreadableCause::accessibilitySwitchedOff:
        //% "%1 has its accessibility switched off (accessibility.force_disabled in "
        //% "about:config), so Halvex cannot read its pages. Set it to 0, then quit %1 and "
        //% "open it again."
        return qtTrId("permissions.browser.switchedOffToRead").arg(browserName);
    case UnreadableCause::openedOnGoneBus:
        //% "%1 was opened on an accessibility bus that is gone, so Halvex cannot read its "
        //% "pages. Quit %1 and open it again."
        return qtTrId("permissions.browser.goneBusToRead").arg(browserName);
    case UnreadableCause::offTheBus:
        //% "%1 is not on the accessibility bus, so Halvex cannot read its pages. Quit %1 and "
        //% "open it again."
        return qtTrId("permissions.browser.offBusToRead").arg(browserName);
    }
    //% "%1 was opened before accessibility was switched on, so Halvex cannot read "
    //% "its pages. Quit %1 and open it again."
    return qtTrId("permissions.browser.restartToRead").arg(browserName);
}

const char *unreadableLogText(UnreadableCause cause)
{
    switch (cause) {
    case UnreadableCause::openedBeforeAccessibility:
        return "it was started before accessibility was switched on";
    case UnreadableCause::accessibilitySwitchedOff:
        return "its profile switches accessibility off (accessibility.force_disabled)";
    case UnreadableCause::openedOnGoneBus:
        return "it was started on an accessibility bus that has gone since";
    case UnreadableCause::offTheBus:
        break;
    }
    return "why is not known";
}

} // namespace halvex
