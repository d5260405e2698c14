/*
 * Drives an application's user interface through the AT-SPI accessibility bus, as a test would. It
 * opens its own D-Bus connection to a given bus address and finds the application's root among the
 * registry's children by matching each child's Unix process ID. Once found, that root is cached,
 * and elements, each a service and object-path pair, are read for names, roles, states, values,
 * text and extents by blocking calls. Searches and dumps walk the tree depth-first from that root
 * and skip children without extents. listen registers event types with the registry and gathers
 * their signals in a listener, and heard filters those to the application's service.
 */
#include "AccessibleUi.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>
#include <QSet>

namespace testing {

namespace {

const QString registryService = QStringLiteral("org.a11y.atspi.Registry");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
// A reference to this path means no object; elementsIn and parent drop such references.
const QString nullPath = QStringLiteral("/org/a11y/atspi/null");
const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString componentInterface = QStringLiteral("org.a11y.atspi.Component");
// Each blocking call waits at most this long, and a timeout yields an error reply that
// firstArgument turns into an empty value.
constexpr int callTimeoutMs = 2000;
// Passed as the coordinate-type argument of GetExtents.
constexpr uint screenCoordinates = 0;
// Deep enough for a window's scroll areas and stacked pages.
constexpr int maximumDepth = 40;

// Decodes an array of (service, object path) structures; a reply that is not a D-Bus argument,
// such as an error, gives an empty list.
QList<AccessibleUi::Element> elementsIn(const QVariant &value)
{
    QList<AccessibleUi::Element> elements;
    if (!value.canConvert<QDBusArgument>())
        return elements;
    const QDBusArgument argument = value.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QString service;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> service >> path;
        argument.endStructure();
        if (!service.isEmpty() && path.path() != nullPath)
            elements << AccessibleUi::Element{service, path.path()};
    }
    argument.endArray();
    return elements;
}

QVariant firstArgument(const QDBusMessage &reply)
{
    // Error and timeout replies give an invalid QVariant, so callers fall back to empty strings,
    // zero or false.
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0) : QVariant();
}

// "state-changed" from "StateChanged", and back.
QString dashed(const QString &camel)
{
    QString out;
    for (const QChar c : camel) {
        // A hyphen goes before each capital except a leading one, so "StateChanged" becomes
        // "state-changed".
        if (c.isUpper() && !out.isEmpty())
            out += u'-';
        out += c.toLower();
    }
    return out;
}

QString camel(const QString &dashedName)
{
    QString out;
    // Capitalizes each dash-separated part, so "state-changed" becomes "StateChanged"; doubled or
    // edge hyphens vanish through SkipEmptyParts.
    for (const QString &part : dashedName.split(u'-', Qt::SkipEmptyParts))
        out += part.left(1).toUpper() + part.mid(1);
    return out;
}

const QString eventInterfacePrefix = QStringLiteral("org.a11y.atspi.Event.");

} // namespace

// Takes the event signals of the accessibility bus as they come.
class AccessibleEventListener final : public QObject {
    Q_OBJECT
public:
    // Events from every service, in arrival order; AccessibleUi::heard narrows them to the
    // application.
    QList<AccessibleUi::Heard> heard;

public slots:
    void take(const QDBusMessage &message)
    {
        const QList<QVariant> arguments = message.arguments();
        // An interface ending "Object" and the member "StateChanged" give "object:state-changed",
        // and a non-empty first argument such as "focused" is appended as ":focused".
        const QString kind = dashed(message.interface().mid(eventInterfacePrefix.size()));
        const QString detail = arguments.value(0).toString();
        AccessibleUi::Heard event{
            .event = kind + u':' + dashed(message.member()) +
                     (detail.isEmpty() ? QString() : u':' + detail),
            .detail = arguments.value(1).toInt(),
            .source = {message.service(), message.path()},
        };
        heard << event;
    }
};

// The object's address makes the connection name distinct per instance, and the destructor needs
// that name to close the connection.
AccessibleUi::AccessibleUi(const QString &busAddress, qint64 processIdentifier)
    : m_connectionName(QStringLiteral("accessible-ui-%1").arg(quintptr(this), 0, 16))
    , m_bus(QDBusConnection::connectToBus(busAddress, m_connectionName))
    , m_processIdentifier(processIdentifier)
{}

AccessibleUi::~AccessibleUi()
{
    m_listener.reset();
    QDBusConnection::disconnectFromBus(m_connectionName);
}

void AccessibleUi::listen(const QStringList &events)
{
    // The listener is created on the first call and kept, so later calls add to the same heard
    // list.
    if (!m_listener)
        m_listener = std::make_unique<AccessibleEventListener>();
    QSet<QString> connected;
    for (const QString &event : events) {
        // An event string such as "object:state-changed:focused" selects interface Event.Object
        // and member StateChanged; the detail plays no part in the signal match, but the registry
        // receives the full string.
        const QStringList parts = event.split(u':');
        const QString interface = eventInterfacePrefix + camel(parts.value(0));
        const QString member = camel(parts.value(1));
        if (!connected.contains(interface + member))
            m_bus.connect(QString(), QString(), interface, member, m_listener.get(),
                          SLOT(take(QDBusMessage)));
        connected << interface + member;
        // Older registries take the event alone, newer ones its properties
        // and the listener's application too.
        const auto registration = [&] {
            return QDBusMessage::createMethodCall(
                       registryService, QStringLiteral("/org/a11y/atspi/registry"),
                       QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"))
                   << event;
        };
        // The longer three-argument form is sent only when the one-argument call comes back as an
        // error.
        if (m_bus.call(registration(), QDBus::Block, callTimeoutMs).type() ==
            QDBusMessage::ErrorMessage)
            m_bus.call(registration() << QStringList() << QString(), QDBus::Block, callTimeoutMs);
    }
}

QList<AccessibleUi::Heard> AccessibleUi::heard() const
{
    QList<Heard> ours;
    // application may fill its cache, hence the const_cast in this const method.
    const auto self = const_cast<AccessibleUi *>(this)->application();
    if (!m_listener || !self)
        return ours;
    for (const Heard &event : static_cast<AccessibleEventListener *>(m_listener.get())->heard) {
        if (event.source.service == self->service)
            ours << event;
    }
    return ours;
}

std::optional<AccessibleUi::Element> AccessibleUi::application()
{
    // Only a found application is cached, so a lookup that found nothing is tried again on the
    // next call, for example once the application has registered.
    if (m_application || !m_bus.isConnected())
        return m_application;
    // The registry root's children are the applications; the bus daemon reports the process ID
    // that owns each child's connection, and a failed reply reads as 0.
    for (const Element &candidate : children({registryService, rootPath})) {
        const QDBusMessage reply =
            m_bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("GetConnectionUnixProcessID"))
                           << candidate.service,
                       QDBus::Block, callTimeoutMs);
        if (firstArgument(reply).toLongLong() == m_processIdentifier) {
            m_application = candidate;
            break;
        }
    }
    return m_application;
}

void AccessibleUi::setProcessIdentifier(qint64 processIdentifier)
{
    m_processIdentifier = processIdentifier;
    // Clearing the cache makes the next application call search for the new process.
    m_application.reset();
}

QList<AccessibleUi::Element> AccessibleUi::children(const Element &element) const
{
    const QDBusMessage reply = m_bus.call(
        QDBusMessage::createMethodCall(element.service, element.path, accessibleInterface,
                                       QStringLiteral("GetChildren")),
        QDBus::Block, callTimeoutMs);
    return elementsIn(firstArgument(reply));
}

std::optional<AccessibleUi::Element> AccessibleUi::parent(const Element &element) const
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        element.service, element.path, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << accessibleInterface << QStringLiteral("Parent");
    const QVariant value = firstArgument(m_bus.call(get, QDBus::Block, callTimeoutMs));
    // Const: a writable argument would be written to rather than read.
    const QDBusArgument argument = value.value<QDBusVariant>().variant().value<QDBusArgument>();
    QString service;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> service >> path;
    argument.endStructure();
    // No parent ends the upward loops in visibleExtents and clippingAncestor.
    if (service.isEmpty() || path.path() == nullPath)
        return std::nullopt;
    return Element{service, path.path()};
}

QString AccessibleUi::name(const Element &element) const
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        element.service, element.path, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << accessibleInterface << QStringLiteral("Name");
    return firstArgument(m_bus.call(get, QDBus::Block, callTimeoutMs))
        .value<QDBusVariant>()
        .variant()
        .toString();
}

QString AccessibleUi::roleName(const Element &element) const
{
    return firstArgument(m_bus.call(QDBusMessage::createMethodCall(element.service, element.path,
                                                                   accessibleInterface,
                                                                   QStringLiteral("GetRoleName")),
                                    QDBus::Block, callTimeoutMs))
        .toString();
}

bool AccessibleUi::isEnabled(const Element &element) const
{
    return hasState(element, State::enabled);
}

bool AccessibleUi::hasState(const Element &element, State state) const
{
    const QVariant value = firstArgument(
        m_bus.call(QDBusMessage::createMethodCall(element.service, element.path,
                                                  accessibleInterface, QStringLiteral("GetState")),
                   QDBus::Block, callTimeoutMs));
    QList<uint> words;
    if (value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> words;
    const uint bit = uint(state);
    // The state set comes as 32-bit words, with state n at bit n%32 of word n/32; state 40 is bit
    // 8 of word 1, and a reply that is too short means false.
    return words.size() > int(bit / 32) && (words.at(bit / 32) >> (bit % 32) & 1u);
}

bool AccessibleUi::press(const Element &element) const
{
    const QVariant done = firstArgument(
        m_bus.call(QDBusMessage::createMethodCall(element.service, element.path,
                                                  QStringLiteral("org.a11y.atspi.Action"),
                                                  QStringLiteral("DoAction"))
                       << 0,
                   QDBus::Block, callTimeoutMs));
    // Runs the element's first action; an error reply counts as false.
    return done.toBool();
}

QString AccessibleUi::text(const Element &element) const
{
    return firstArgument(
               m_bus.call(QDBusMessage::createMethodCall(element.service, element.path,
                                                         QStringLiteral("org.a11y.atspi.Text"),
                                                         QStringLiteral("GetText"))
                              << 0 << -1,
                          QDBus::Block, callTimeoutMs))
        .toString();
}

std::optional<double> AccessibleUi::currentValue(const Element &element) const
{
    return value(element, QStringLiteral("CurrentValue"));
}

std::optional<double> AccessibleUi::maximumValue(const Element &element) const
{
    return value(element, QStringLiteral("MaximumValue"));
}

std::optional<double> AccessibleUi::value(const Element &element, const QString &property) const
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        element.service, element.path, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << QStringLiteral("org.a11y.atspi.Value") << property;
    const QDBusMessage reply = m_bus.call(get, QDBus::Block, callTimeoutMs);
    // An error becomes nullopt, so a missing value stays distinct from 0.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    return firstArgument(reply).value<QDBusVariant>().variant().toDouble();
}

QRect AccessibleUi::extents(const Element &element) const
{
    const QVariant value = firstArgument(
        m_bus.call(QDBusMessage::createMethodCall(element.service, element.path, componentInterface,
                                                  QStringLiteral("GetExtents"))
                       << screenCoordinates,
                   QDBus::Block, callTimeoutMs));
    // An error reply gives an empty rectangle, which walk treats as hidden.
    if (!value.canConvert<QDBusArgument>())
        return {};
    int x = 0, y = 0, width = 0, height = 0;
    const QDBusArgument argument = value.value<QDBusArgument>();
    argument.beginStructure();
    argument >> x >> y >> width >> height;
    argument.endStructure();
    return QRect(x, y, width, height);
}

QRect AccessibleUi::visibleExtents(const Element &element) const
{
    QRect visible = extents(element);
    // Intersects with each ancestor's box on the way up and stops once nothing is left; a 100x100
    // box at 0,0 inside a parent of 100x100 at 50,0 leaves 50x100 at 50,0.
    for (std::optional<Element> above = parent(element); above && !visible.isEmpty();
         above = parent(*above)) {
        const QRect box = extents(*above);
        // The application itself has no extents of its own.
        if (!box.isEmpty())
            visible &= box;
    }
    return visible;
}

std::optional<AccessibleUi::Element> AccessibleUi::clippingAncestor(const Element &element) const
{
    const QRect whole = extents(element);
    for (std::optional<Element> above = parent(element); above; above = parent(*above)) {
        const QRect box = extents(*above);
        // The nearest ancestor whose box does not hold the whole element; nullopt when every
        // ancestor holds it.
        if (!box.isEmpty() && !box.contains(whole))
            return above;
    }
    return std::nullopt;
}

void AccessibleUi::walk(const Element &element, int depth,
                        const std::function<bool(const Element &, int)> &visit) const
{
    // The root's children are depth 0, so nothing below depth 40 is visited.
    if (depth > maximumDepth)
        return;
    for (const Element &child : children(element)) {
        // Hidden pages and closed windows are no place to click. Qt gives
        // them no extents; its showing state is not reliable for containers.
        if (extents(child).isEmpty())
            continue;
        // Returning false stops this level only, so the enclosing levels keep calling visit;
        // search relies on its done flag for that.
        if (!visit(child, depth))
            return;
        // Depth-first: a child's subtree is visited before its next sibling.
        walk(child, depth + 1, visit);
    }
}

QList<AccessibleUi::Element> AccessibleUi::search(const Match &match, bool firstOnly)
{
    QList<Element> found;
    // Only descendants are matched, never the root itself.
    std::optional<Element> root = match.within ? match.within : application();
    if (!root)
        return found;
    bool done = false;
    walk(*root, 0, [&](const Element &element, int) {
        // Once done is set, the callback turns down every later element that the outer levels
        // still offer.
        if (done)
            return false;
        // An empty role or name is not checked; every listed state must hold.
        if (!match.role.isEmpty() && roleName(element) != match.role)
            return true;
        if (!match.name.isEmpty()) {
            const QString text = name(element);
            // partialName asks for a substring; otherwise the name must match exactly.
            if (match.partialName ? !text.contains(match.name) : text != match.name)
                return true;
        }
        for (State state : match.states) {
            if (!hasState(element, state))
                return true;
        }
        found << element;
        // With firstOnly the first match ends the walk; otherwise every match is collected.
        done = firstOnly;
        return !done;
    });
    return found;
}

std::optional<AccessibleUi::Element> AccessibleUi::find(const Match &match)
{
    const QList<Element> found = search(match, true);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<AccessibleUi::Element> AccessibleUi::findAll(const Match &match)
{
    return search(match, false);
}

QString AccessibleUi::dump()
{
    const std::optional<Element> root = application();
    if (!root)
        return QStringLiteral("(process %1 is not on the accessibility bus)")
            .arg(m_processIdentifier);
    QString lines;
    walk(*root, 0, [&](const Element &element, int depth) {
        const QRect box = extents(element);
        // Two spaces of indent per level, then a line such as "push button 'OK' [10,20 80x30]".
        lines += QString(2 * depth, u' ') + QStringLiteral("%1 '%2' [%3,%4 %5x%6]\n")
                                                .arg(roleName(element), name(element))
                                                .arg(box.x())
                                                .arg(box.y())
                                                .arg(box.width())
                                                .arg(box.height());
        return true;
    });
    return lines;
}

} // namespace testing

#include "AccessibleUi.moc"
