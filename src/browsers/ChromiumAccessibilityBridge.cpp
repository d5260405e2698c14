#include "browsers/ChromiumAccessibilityBridge.h"

#include "browsers/AXURLReader.h"

namespace halvex {

ChromiumAccessibilityBridge::ChromiumAccessibilityBridge(QString bundleIdentifier, QString name,
                                                         AccessibilityBridgeServices services,
                                                         QString installedIdentifier,
                                                         QObject *parent)
    : AccessibilityBrowserBridge(std::move(services), std::move(installedIdentifier), parent)
    , m_bundleIdentifier(std::move(bundleIdentifier))
    , m_name(std::move(name))
{}

ChromiumAccessibilityBridge::~ChromiumAccessibilityBridge() = default;

std::optional<QString> ChromiumAccessibilityBridge::readAddress()
{
    std::optional<QString> address = services().reader->readDocumentURL(m_bundleIdentifier);
    if (address) {
        forgetAbsence();
        return address;
    }
    if (const std::optional<platform::RunningApplication> browser =
            services().workspace->frontmostOf(m_bundleIdentifier))
        judgeAbsence(browser->processIdentifier, false);
    return address;
}

UnreadableCause ChromiumAccessibilityBridge::absenceCause(qint32 processIdentifier)
{
    const UnreadableCause cause = AccessibilityBrowserBridge::absenceCause(processIdentifier);
    return cause == UnreadableCause::offTheBus ? UnreadableCause::openedBeforeAccessibility : cause;
}

} // namespace halvex
