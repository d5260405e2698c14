#include "browsers/AXURLReader.h"

#include "browsers/AccessibilityAttributes.h"

namespace halvex {

namespace ax = platform::ax;

namespace {

bool isFound(const std::optional<QString> &address)
{
    return address.has_value();
}

bool isFound(const QList<ShownPage> &pages)
{
    return !pages.isEmpty();
}

QList<ShownPage> onePage(const std::optional<QString> &address)
{
    if (!address)
        return {};
    return {ShownPage{*address, {}}};
}

} // namespace

std::optional<QString> AXURLReader::readURL(const QString &bundleIdentifier) const
{
    return read<std::optional<QString>>(bundleIdentifier, &AXURLReader::readWindow);
}

std::optional<QString> AXURLReader::readDocumentURL(const QString &bundleIdentifier) const
{
    return read<std::optional<QString>>(bundleIdentifier, &AXURLReader::searchDocuments);
}

QList<ShownPage> AXURLReader::readPages(const QString &bundleIdentifier) const
{
    return read<QList<ShownPage>>(bundleIdentifier, &AXURLReader::windowPages);
}

QList<ShownPage> AXURLReader::readDocumentPages(const QString &bundleIdentifier) const
{
    return read<QList<ShownPage>>(bundleIdentifier, &AXURLReader::documentPages);
}

std::optional<QString> AXURLReader::readFieldURL(const QString &bundleIdentifier) const
{
    if (!m_trust.isTrusted())
        return std::nullopt;
    const std::optional<platform::RunningApplication> browser =
        m_running.frontmostOf(bundleIdentifier);
    if (!browser)
        return std::nullopt;
    const std::optional<platform::AccessibleElement> window = copyElementAttribute(
        m_host, m_host.applicationElement(browser->processIdentifier), ax::focusedWindow);
    return window ? restingFieldAddress(*window) : std::nullopt;
}

bool AXURLReader::isDeveloperTools(const QString &address)
{
    // The Chromium family's; Firefox's toolbox lives in its own chrome, no page.
    return address.startsWith(QLatin1String("devtools:"), Qt::CaseInsensitive);
}

template <typename Found>
Found AXURLReader::read(const QString &bundleIdentifier, WindowSearch<Found> search) const
{
    if (!m_trust.isTrusted())
        return {};
    // Two processes of one browser (each with a profile of its own) are two
    // applications on the bus: the one read owns the window in front.
    const std::optional<platform::RunningApplication> browser =
        m_running.frontmostOf(bundleIdentifier);
    if (!browser)
        return {};
    const platform::AccessibleElement application =
        m_host.applicationElement(browser->processIdentifier);
    std::optional<platform::AccessibleElement> window =
        copyElementAttribute(m_host, application, ax::focusedWindow);
    if (window) {
        if (Found found = (this->*search)(*window); isFound(found))
            return found;
    }
    // Some browsers build their full tree only once asked to; ask and look
    // once more at once. Nothing remembers having asked. A window found is
    // still the one in front; only one not found yet is looked for again.
    enableEnhancedAccessibility(application);
    if (!window)
        window = copyElementAttribute(m_host, application, ax::focusedWindow);
    if (!window)
        return {};
    return (this->*search)(*window);
}

std::optional<QString> AXURLReader::readWindow(const platform::AccessibleElement &window) const
{
    if (std::optional<QString> url = pageURL(window))
        return url;
    return addressFieldURL(window);
}

std::optional<QString> AXURLReader::pageURL(const platform::AccessibleElement &window) const
{
    // The page in front, where the browser names it (Firefox): a few calls
    // wherever it lies in the tree, and the tab's page, not a side panel's.
    const std::optional<platform::AccessibleElement> shown =
        copyElementAttribute(m_host, window, ax::embeddedDocument);
    if (shown && copyStringAttribute(m_host, *shown, ax::role) == QLatin1String(ax::webAreaRole) &&
        isWithinDepth(window, *shown)) {
        if (std::optional<QString> url = webAreaURL(*shown))
            return url;
    }
    const auto webAreas =
        m_host.findDescendants(window, QString::fromLatin1(ax::webAreaRole), maximumSearched);
    if (!webAreas)
        return findWebAreaURL(window, 0);
    for (const platform::AccessibleElement &webArea : webAreas.value()) {
        // Known already to give nothing.
        if (webArea == shown)
            continue;
        if (std::optional<QString> url = webAreaURL(webArea); url && isWithinDepth(window, webArea))
            return url;
    }
    // As many as it hands back: the one with an address may be past them.
    if (webAreas->size() >= maximumSearched)
        return findWebAreaURL(window, 0);
    return std::nullopt;
}

std::optional<QString> AXURLReader::addressFieldURL(const platform::AccessibleElement &window) const
{
    const auto fields =
        m_host.findDescendants(window, QString::fromLatin1(ax::textFieldRole), maximumSearched);
    if (!fields)
        return findAddressFieldURL(window, 0);
    for (const platform::AccessibleElement &field : fields.value()) {
        if (std::optional<QString> url = fieldAddress(field); url && isWithinDepth(window, field))
            return url;
    }
    if (fields->size() >= maximumSearched)
        return findAddressFieldURL(window, 0);
    return std::nullopt;
}

bool AXURLReader::isWithinDepth(const platform::AccessibleElement &window,
                                platform::AccessibleElement element) const
{
    for (int depth = 0;; ++depth) {
        if (element == window)
            return true;
        if (depth == maximumDepth)
            return false;
        const std::optional<platform::AccessibleElement> above =
            copyElementAttribute(m_host, element, ax::parent);
        if (!above)
            return false;
        element = *above;
    }
}

std::optional<QString> AXURLReader::searchDocuments(const platform::AccessibleElement &window) const
{
    const auto webAreas =
        m_host.findDescendants(window, QString::fromLatin1(ax::webAreaRole), maximumDocuments);
    if (!webAreas)
        return std::nullopt;
    // Frames of the browser's own panels are web areas without an address;
    // docked developer tools come before the page they inspect.
    for (const platform::AccessibleElement &webArea : webAreas.value()) {
        if (std::optional<QString> url = webAreaURL(webArea); url && !isDeveloperTools(*url))
            return url;
    }
    // A busy browser may never build the tree of a page it opened in a
    // window of its own (a popup), and show only an empty page for it.
    return restingFieldAddress(window);
}

std::optional<QString>
AXURLReader::restingFieldAddress(const platform::AccessibleElement &window) const
{
    // The first field of a window is its address field, before the page's own.
    const auto fields = m_host.findDescendants(window, QString::fromLatin1(ax::textFieldRole), 1);
    if (!fields || fields->isEmpty())
        return std::nullopt;
    // Where the user types, or may be typing, it holds no page's address.
    if (copyBoolAttribute(m_host, fields->first(), ax::focused) != false)
        return std::nullopt;
    return fieldAddress(fields->first());
}

QList<ShownPage> AXURLReader::windowPages(const platform::AccessibleElement &window) const
{
    const auto documents =
        m_host.findDescendants(window, QString::fromLatin1(ax::webAreaRole), maximumSearched);
    // An application that cannot search shows its page to a walk.
    if (!documents)
        return onePage(readWindow(window));
    QList<ShownPage> pages = topPages(documents.value(), &window);
    // As many as it hands back: the one with an address may be past them.
    if (pages.isEmpty() && documents->size() >= maximumSearched)
        pages = onePage(findWebAreaURL(window, 0));
    if (pages.isEmpty())
        return onePage(addressFieldURL(window));
    putFrontFirst(window, pages);
    return pages;
}

QList<ShownPage> AXURLReader::documentPages(const platform::AccessibleElement &window) const
{
    const auto documents =
        m_host.findDescendants(window, QString::fromLatin1(ax::webAreaRole), maximumSearched);
    if (!documents)
        return {};
    // In tree order: what the window names as embedded is the page loaded
    // last, or a side panel's, not the pane in front.
    const QList<ShownPage> pages = topPages(documents.value(), nullptr);
    // A busy browser may never build the tree of a page it opened in a
    // window of its own (a popup), and show only an empty page for it.
    if (pages.isEmpty())
        return onePage(restingFieldAddress(window));
    return pages;
}

QList<ShownPage> AXURLReader::topPages(const QList<platform::AccessibleElement> &documents,
                                       const platform::AccessibleElement *depthFrom) const
{
    QList<ShownPage> pages;
    QList<platform::AccessibleElement> framed;
    for (qsizetype i = 0; i < documents.size() && pages.size() < maximumDocuments; ++i) {
        const platform::AccessibleElement &document = documents[i];
        if (framed.contains(document))
            continue;
        // Frames of the browser's own panels are web areas without an
        // address; the pages in them are pages of their own.
        const std::optional<QString> url = webAreaURL(document);
        if (!url || (depthFrom && !isWithinDepth(*depthFrom, document)))
            continue;
        // The frames a page holds come after it, and are part of it; so are
        // the developer tools' own. One search finds them all.
        if (i + 1 < documents.size()) {
            if (const auto inner = m_host.findDescendants(
                    document, QString::fromLatin1(ax::webAreaRole), maximumSearched))
                framed << inner.value();
        }
        if (!isDeveloperTools(*url))
            pages << ShownPage{*url, document};
    }
    return pages;
}

void AXURLReader::putFrontFirst(const platform::AccessibleElement &window,
                                QList<ShownPage> &pages) const
{
    // One page needs no ordering, and is read without asking.
    if (pages.size() < 2)
        return;
    const std::optional<platform::AccessibleElement> front =
        copyElementAttribute(m_host, window, ax::embeddedDocument);
    if (!front)
        return;
    for (qsizetype i = 1; i < pages.size(); ++i) {
        if (pages[i].document == *front) {
            pages.move(i, 0);
            return;
        }
    }
}

std::optional<QString> AXURLReader::webAreaURL(const platform::AccessibleElement &webArea) const
{
    const auto url = m_host.copyAttributeValue(webArea, QString::fromLatin1(ax::url));
    if (!url)
        return std::nullopt;
    if (const QUrl *asUrl = std::get_if<QUrl>(&url.value()))
        return asUrl->toString(QUrl::FullyEncoded);
    if (const QString *asText = std::get_if<QString>(&url.value()))
        return *asText;
    return std::nullopt;
}

std::optional<QString> AXURLReader::findWebAreaURL(const platform::AccessibleElement &element,
                                                   int depth) const
{
    if (depth > maximumDepth)
        return std::nullopt;
    if (copyStringAttribute(m_host, element, ax::role) == QLatin1String(ax::webAreaRole)) {
        if (std::optional<QString> url = webAreaURL(element))
            return url;
    }
    for (const platform::AccessibleElement &child : childElements(m_host, element)) {
        if (std::optional<QString> found = findWebAreaURL(child, depth + 1))
            return found;
    }
    return std::nullopt;
}

std::optional<QString> AXURLReader::findAddressFieldURL(const platform::AccessibleElement &element,
                                                        int depth) const
{
    if (depth > maximumDepth)
        return std::nullopt;
    if (copyStringAttribute(m_host, element, ax::role) == QLatin1String(ax::textFieldRole)) {
        if (std::optional<QString> url = fieldAddress(element))
            return url;
    }
    for (const platform::AccessibleElement &child : childElements(m_host, element)) {
        if (std::optional<QString> found = findAddressFieldURL(child, depth + 1))
            return found;
    }
    return std::nullopt;
}

std::optional<QString> AXURLReader::fieldAddress(const platform::AccessibleElement &field) const
{
    const std::optional<QString> value = copyStringAttribute(m_host, field, ax::value);
    // An address has a dot and no space; a search term or a bare word is none.
    if (!value || !value->contains(QLatin1Char('.')) || value->contains(QLatin1Char(' ')))
        return std::nullopt;
    if (value->startsWith(QLatin1String("http")))
        return *value;
    return QString(QStringLiteral("https://") + *value);
}

void AXURLReader::enableEnhancedAccessibility(const platform::AccessibleElement &application) const
{
    // Either switch may be unknown to the browser; that is no failure.
    for (const char *attribute : {ax::enhancedUserInterface, ax::manualAccessibility})
        (void)m_host.setAttributeValue(application, QString::fromLatin1(attribute),
                                       platform::AccessibilityValue(true));
}

} // namespace halvex
