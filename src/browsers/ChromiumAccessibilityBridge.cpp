/*
 * Reads the pages of a Chromium-family browser for the shared accessibility bridge. Document pages
 * come from the reader's search by bundle identifier, and the front pane's address comes from the
 * address field. A read that finds pages clears any noted absence. A read that finds none, while
 * the browser has a frontmost running instance, hands that process to the base class to judge.
 */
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

QList<ShownPage> ChromiumAccessibilityBridge::readPages()
{
    QList<ShownPage> pages = services().reader->readDocumentPages(m_bundleIdentifier);
    // Any page found shows the browser is on the bus, so a noted absence is forgotten before the
    // pages are returned.
    if (!pages.isEmpty()) {
        forgetAbsence();
        return pages;
    }
    // An empty read is judged only when an instance runs; with none running, the empty list is
    // returned and nothing is noted.
    if (const std::optional<platform::RunningApplication> browser =
            services().workspace->frontmostOf(m_bundleIdentifier))
        judgeAbsence(browser->processIdentifier, false);
    return pages;
}

std::optional<QString> ChromiumAccessibilityBridge::readFrontAddress()
{
    return services().reader->readFieldURL(m_bundleIdentifier);
}

UnreadableCause ChromiumAccessibilityBridge::absenceCause(qint32 processIdentifier)
{
    const UnreadableCause cause = AccessibilityBrowserBridge::absenceCause(processIdentifier);
    // This kind joins only when it starts with accessibility on, so the base class's unspecific
    // offTheBus is narrowed to openedBeforeAccessibility; every other cause passes through as
    // found.
    return cause == UnreadableCause::offTheBus ? UnreadableCause::openedBeforeAccessibility : cause;
}

} // namespace halvex
