/*
 * Reads Firefox through the shared accessibility bridge under its fixed identifier, using the
 * reader's page walk and its window-named address. It checks the process's profile before the base
 * class when telling why the browser is off the bus.
 */
#include "browsers/FirefoxBridge.h"

#include "browsers/AXURLReader.h"

namespace halvex {

FirefoxBridge::FirefoxBridge(AccessibilityBridgeServices services, QString name,
                             QString installedIdentifier, QObject *parent)
    : AccessibilityBrowserBridge(std::move(services), std::move(installedIdentifier), parent)
    , m_name(std::move(name))
{}

FirefoxBridge::~FirefoxBridge() = default;

QList<ShownPage> FirefoxBridge::readPages()
{
    return services().reader->readPages(bundleIdentifier());
}

std::optional<QString> FirefoxBridge::readFrontAddress()
{
    return services().reader->readURL(bundleIdentifier());
}

UnreadableCause FirefoxBridge::absenceCause(qint32 processIdentifier)
{
    // The profile check is optional in the services; when it is unset or answers false, the base
    // class's cause stands.
    if (services().profileSwitchesAccessibilityOff &&
        services().profileSwitchesAccessibilityOff(processIdentifier))
        return UnreadableCause::accessibilitySwitchedOff;
    return AccessibilityBrowserBridge::absenceCause(processIdentifier);
}

} // namespace halvex
