#include "browsers/UnreadableCause.h"

namespace halvex {

namespace {

// The ids of what is said of a cause: at length where the browser is listed,
// and short in a banner.
struct Texts {
    const char *reason;
    const char *banner;
};

Texts textsOf(UnreadableCause cause)
{
    switch (cause) {
    case UnreadableCause::openedBeforeAccessibility:
        break;
    case UnreadableCause::accessibilitySwitchedOff:
        return {
            //% "%1 has its accessibility switched off (accessibility.force_disabled in "
            //% "about:config), so Halvex cannot read its pages. Set it to 0, then quit %1 and "
            //% "open it again."
            QT_TRID_NOOP("permissions.browser.switchedOffToRead"),
            //% "Halvex cannot read %1: its accessibility is switched off. Set "
            //% "accessibility.force_disabled to 0 in about:config, then quit %1 and open it again."
            QT_TRID_NOOP("permissionError.banner.switchedOff"),
        };
    case UnreadableCause::openedOnGoneBus:
        return {
            //% "%1 was opened on an accessibility bus that is gone, so Halvex cannot read its "
            //% "pages. Quit %1 and open it again."
            QT_TRID_NOOP("permissions.browser.goneBusToRead"),
            //% "Halvex cannot read %1: it was opened on an accessibility bus that is gone. "
            //% "Quit %1 and open it again."
            QT_TRID_NOOP("permissionError.banner.goneBus"),
        };
    case UnreadableCause::offTheBus:
        return {
            //% "%1 is not on the accessibility bus, so Halvex cannot read its pages. Quit %1 and "
            //% "open it again."
            QT_TRID_NOOP("permissions.browser.offBusToRead"),
            //% "Halvex cannot read %1: it is not on the accessibility bus. Quit %1 and open it "
            //% "again."
            QT_TRID_NOOP("permissionError.banner.offBus"),
        };
    }
    return {
        //% "%1 was opened before accessibility was switched on, so Halvex cannot read "
        //% "its pages. Quit %1 and open it again."
        QT_TRID_NOOP("permissions.browser.restartToRead"),
        //% "Halvex cannot read %1: it was opened before accessibility was on. "
        //% "Quit %1 and open it again."
        QT_TRID_NOOP("permissionError.banner.restartBrowser"),
    };
}

} // namespace

QString unreadableReasonText(UnreadableCause cause, const QString &browserName)
{
    return qtTrId(textsOf(cause).reason).arg(browserName);
}

QString unreadableBannerText(UnreadableCause cause, const QString &browserName)
{
    return qtTrId(textsOf(cause).banner).arg(browserName);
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
