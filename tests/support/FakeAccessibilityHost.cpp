/*
 * An in-memory accessibility host for tests. Each element is a path under one shared service name,
 * backed by a node that holds its attributes, its children and the errors planned for it. Tests
 * build a tree with addApplication(), addElement() or addTree(), and the code under test then
 * reads and acts on it through the query methods. Every query records a line in calls before it
 * checks anything, so failed queries are recorded too. Hidden elements stay in their parent's
 * child list, but children reads and descendant searches leave them out.
 */
#include "FakeAccessibilityHost.h"

namespace testing {

using platform::AccessibilityError;
using platform::AccessibilityValue;
using platform::AccessibleElement;
using platform::unexpected;

namespace {
// Every element shares this service name, so only the path tells two elements apart.
const QString service = QStringLiteral("fake");
}

// An unnamed element gets "/e1", "/e2" and so on from the counter, while a named one becomes "/"
// plus the name. Two elements given the same name therefore share one path.
AccessibleElement FakeAccessibilityHost::make(const QString &name)
{
    const QString path =
        name.isEmpty() ? QStringLiteral("/e%1").arg(++m_next) : QLatin1Char('/') + name;
    const AccessibleElement element{service, path};
    m_nodes.insert(path, Node());
    return element;
}

// Registers the element under the process identifier so that findApplication() can return it; it
// gets no parent.
AccessibleElement FakeAccessibilityHost::addApplication(qint32 processIdentifier,
                                                        const QString &name)
{
    const AccessibleElement element = make(name);
    setAttribute(element, QString::fromLatin1(platform::ax::role),
                 QString::fromLatin1(platform::ax::applicationRole));
    m_applications.insert(processIdentifier, element);
    return element;
}

AccessibleElement FakeAccessibilityHost::addElement(const AccessibleElement &parent,
                                                    const QString &role, const QString &name)
{
    const AccessibleElement element = make(name);
    setAttribute(element, QString::fromLatin1(platform::ax::role), role);
    // A null parent makes the element a root, with no child link and no parent attribute.
    if (!parent.isNull()) {
        m_nodes[parent.path].children << element;
        setAttribute(element, QString::fromLatin1(platform::ax::parent), parent);
    }
    return element;
}

void FakeAccessibilityHost::setAttribute(const AccessibleElement &element, const QString &attribute,
                                         AccessibilityValue value)
{
    // A later value for the same attribute replaces the earlier one.
    m_nodes[element.path].attributes.insert_or_assign(attribute, std::move(value));
}

void FakeAccessibilityHost::fail(const AccessibleElement &element, const QString &attributeOrAction,
                                 AccessibilityError error)
{
    // The error is returned by whichever query on this element names this key: an attribute for
    // copy and set, an action for perform, a role for search. It is checked before any stored
    // value.
    m_nodes[element.path].failures.insert_or_assign(attributeOrAction, error);
}

void FakeAccessibilityHost::setFocusedWindow(const AccessibleElement &application,
                                             const AccessibleElement &window)
{
    setAttribute(application, QString::fromLatin1(platform::ax::focusedWindow), window);
}

// Each line is "role|key=value|...", indented two spaces per level. For example,
// "window|name=main" followed by "  button|id=ok" makes /main with an unnamed button child whose
// identifier is "ok". The name is read first because it fixes the path. A line indented more than
// one level past the line before it finds no ancestor, so it gets a null parent and stays
// detached. The first element is returned.
AccessibleElement FakeAccessibilityHost::addTree(const QStringList &lines)
{
    QList<AccessibleElement> ancestors; // by depth
    AccessibleElement root;
    for (const QString &line : lines) {
        const qsizetype indent = line.size() - QStringView(line).trimmed().size();
        const int depth = int(indent / 2);
        const QStringList parts = line.trimmed().split(QLatin1Char('|'));
        QString name;
        for (const QString &part : parts.mid(1)) {
            if (part.startsWith(QLatin1String("name=")))
                name = part.mid(5);
        }
        const AccessibleElement parent =
            depth > 0 ? ancestors.value(depth - 1) : AccessibleElement();
        const AccessibleElement element = addElement(parent, parts.first(), name);
        for (const QString &part : parts.mid(1)) {
            const QString key = part.section(QLatin1Char('='), 0, 0);
            const QString value = part.section(QLatin1Char('='), 1);
            // "url" stores a QUrl and "urlText" stores a plain string under the same attribute.
            // "hidden" ignores its value, "focused" is true only for the text "true", and any
            // other key, name included, is skipped here.
            if (key == QLatin1String("url"))
                setAttribute(element, QString::fromLatin1(platform::ax::url), QUrl(value));
            else if (key == QLatin1String("urlText"))
                setAttribute(element, QString::fromLatin1(platform::ax::url), value);
            else if (key == QLatin1String("value"))
                setAttribute(element, QString::fromLatin1(platform::ax::value), value);
            else if (key == QLatin1String("id"))
                setAttribute(element, QString::fromLatin1(platform::ax::identifier), value);
            else if (key == QLatin1String("title"))
                setAttribute(element, QString::fromLatin1(platform::ax::title), value);
            else if (key == QLatin1String("hidden"))
                m_hidden.insert(element.path);
            else if (key == QLatin1String("focused"))
                setAttribute(element, QString::fromLatin1(platform::ax::focused),
                             value == QLatin1String("true"));
        }
        // Cuts the ancestors back to this depth, then pushes this element as the parent for the
        // next, deeper line.
        ancestors.resize(depth);
        ancestors << element;
        if (root.isNull())
            root = element;
    }
    return root;
}

// Compares the second space-separated word, which is the path for copy, set, perform and search
// lines. An "application" line carries the process identifier in that place instead.
QStringList FakeAccessibilityHost::callsOn(const AccessibleElement &element) const
{
    QStringList matching;
    for (const QString &call : calls) {
        if (call.section(QLatin1Char(' '), 1, 1) == element.path)
            matching << call;
    }
    return matching;
}

bool FakeAccessibilityHost::isProcessTrusted()
{
    ++trustChecks;
    return trusted;
}

// Trust is granted only when trustedAfterRequest is set, and once granted it is never taken back.
bool FakeAccessibilityHost::requestProcessTrust()
{
    ++trustRequests;
    trusted = trusted || trustedAfterRequest;
    return trusted;
}

// A failure set in lookupFailures for the identifier comes first. An unregistered identifier
// yields a null element, not an error.
platform::Expected<AccessibleElement, AccessibilityError>
FakeAccessibilityHost::findApplication(qint32 processIdentifier)
{
    calls << QStringLiteral("application %1").arg(processIdentifier);
    if (const auto failure = lookupFailures.constFind(processIdentifier);
        failure != lookupFailures.cend())
        return unexpected(*failure);
    return m_applications.value(processIdentifier);
}

// Checks run in order: null or unknown element, then planned failure, then stored value, then
// children computed from the node, and otherwise noValue. A stored children attribute hides the
// computed list.
platform::Expected<AccessibilityValue, AccessibilityError>
FakeAccessibilityHost::copyAttributeValue(const AccessibleElement &element,
                                          const QString &attribute)
{
    calls << QStringLiteral("copy %1 %2").arg(element.path, attribute);
    const auto node = m_nodes.constFind(element.path);
    if (element.isNull() || node == m_nodes.cend())
        return unexpected(AccessibilityError::invalidElement);
    if (const auto failure = node->failures.find(attribute); failure != node->failures.end())
        return unexpected(failure->second);
    if (const auto value = node->attributes.find(attribute); value != node->attributes.end())
        return value->second;
    if (attribute == QLatin1String(platform::ax::children)) {
        QList<AccessibleElement> shown = node->children;
        shown.removeIf(
            [this](const AccessibleElement &child) { return m_hidden.contains(child.path); });
        return AccessibilityValue(shown);
    }
    return unexpected(AccessibilityError::noValue);
}

// A planned failure leaves the value unchanged and skips onSet. Otherwise the value is stored
// first and then onSet runs, so a test can react to a write.
platform::Expected<void, AccessibilityError>
FakeAccessibilityHost::setAttributeValue(const AccessibleElement &element, const QString &attribute,
                                         const AccessibilityValue &value)
{
    calls << QStringLiteral("set %1 %2").arg(element.path, attribute);
    const auto node = m_nodes.constFind(element.path);
    if (element.isNull() || node == m_nodes.cend())
        return unexpected(AccessibilityError::invalidElement);
    if (const auto failure = node->failures.find(attribute); failure != node->failures.end())
        return unexpected(failure->second);
    setAttribute(element, attribute, value);
    if (onSet)
        onSet(element, attribute);
    return {};
}

// An action has no effect beyond being recorded, unless a failure is planned for its name.
platform::Expected<void, AccessibilityError>
FakeAccessibilityHost::performAction(const AccessibleElement &element, const QString &action)
{
    calls << QStringLiteral("perform %1 %2").arg(element.path, action);
    const auto node = m_nodes.constFind(element.path);
    if (element.isNull() || node == m_nodes.cend())
        return unexpected(AccessibilityError::invalidElement);
    if (const auto failure = node->failures.find(action); failure != node->failures.end())
        return unexpected(failure->second);
    return {};
}

platform::Expected<QList<AccessibleElement>, AccessibilityError>
FakeAccessibilityHost::findDescendants(const AccessibleElement &element, const QString &role,
                                       int limit)
{
    calls << QStringLiteral("search %1 %2").arg(element.path, role);
    const auto node = m_nodes.constFind(element.path);
    if (element.isNull() || node == m_nodes.cend())
        return unexpected(AccessibilityError::invalidElement);
    if (const auto failure = node->failures.find(role); failure != node->failures.end())
        return unexpected(failure->second);
    QList<AccessibleElement> found;
    collect(element, role, limit, found);
    return found;
}

// Depth-first and pre-order: a match is added before its own descendants are searched, and a
// hidden child is skipped along with its whole subtree. The limit is checked before each child, so
// with a limit of 2 and three matching children the third is never visited, and a limit of 0
// yields nothing.
void FakeAccessibilityHost::collect(const AccessibleElement &element, const QString &role,
                                    int limit, QList<AccessibleElement> &found) const
{
    const auto node = m_nodes.constFind(element.path);
    if (node == m_nodes.cend())
        return;
    for (const AccessibleElement &child : node->children) {
        if (found.size() >= limit)
            return;
        const auto childNode = m_nodes.constFind(child.path);
        if (childNode == m_nodes.cend() || m_hidden.contains(child.path))
            continue;
        const auto childRole = childNode->attributes.find(QString::fromLatin1(platform::ax::role));
        // Only a role stored as a string can match.
        if (childRole != childNode->attributes.end() && std::get_if<QString>(&childRole->second) &&
            *std::get_if<QString>(&childRole->second) == role)
            found << child;
        collect(child, role, limit, found);
    }
}

} // namespace testing
