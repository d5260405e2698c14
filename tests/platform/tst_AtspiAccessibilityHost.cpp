/*
 * Tests the AT-SPI accessibility host against a desktop session that DesktopHarness provides.
 * initTestCase starts an accessibility bus and a window manager, then builds the host over an X11
 * front-window source and the session bus, with a 300 ms call limit. Run with --show-window, this
 * same executable becomes the application under test. readsAndPressesInAnotherApplication launches
 * it and stores its application element in m_application, and the later slots reuse that element,
 * so the slots must run in their declared order. setSwitch flips the desktop's accessibility
 * switch over D-Bus, and the host's trust follows it.
 */
#include <csignal>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include "DesktopHarness.h"
#include "platform/AtspiAccessibilityHost.h"
#include "platform/X11FrontWindowSource.h"

using platform::AccessibilityError;
using platform::AccessibleElement;
namespace ax = platform::ax;

namespace {
// First argument that makes main build the test window instead of running the test class.
const char *showWindowArgument = "--show-window";
// Initial text of the child's address field; the test reads it back as the field's value.
const QString startAddress = QStringLiteral("example.org/start");
// Text the Back button's click handler writes into the field; seeing it proves that the press
// action reached the other process.
const QString pressedAddress = QStringLiteral("example.org/pressed");
} // namespace

class tst_AtspiAccessibilityHost : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void trustIsTheDesktopSwitch();
    void readsAndPressesInAnotherApplication();
    void searchesAndAsksForTheFullTree();
    void errorsTellWhatWentWrong();
    void stoppedApplicationTimesOutAndComesBack();

private:
    void setSwitch(bool on);
    std::optional<QString> text(const AccessibleElement &element, const char *attribute);
    // Depth-first, the first element with the role.
    std::optional<AccessibleElement> find(const AccessibleElement &from, const char *role,
                                          int depth = 0);

    testing::DesktopHarness m_desktop;
    // Declared before m_host, which holds a reference to it; members are destroyed in reverse
    // order, so the host goes first.
    std::unique_ptr<platform::X11FrontWindowSource> m_frontWindows;
    std::unique_ptr<platform::AtspiAccessibilityHost> m_host;
    // Null until readsAndPressesInAnotherApplication launches the child; the stop test and
    // cleanupTestCase signal this process.
    QProcess *m_window = nullptr;
    // Null element until the launch test resolves it; later slots check this first, because they
    // depend on that slot having run.
    AccessibleElement m_application;
};

void tst_AtspiAccessibilityHost::initTestCase()
{
    // Each start returns an empty string on success, otherwise a reason that QVERIFY2 prints.
    for (const QString &why : {m_desktop.startAccessibilityBus(), m_desktop.startWindowManager()})
        QVERIFY2(why.isEmpty(), qPrintable(why));
    m_frontWindows = std::make_unique<platform::X11FrontWindowSource>();
    // The 300 ms limit bounds every bus call, so a stopped application yields cannotComplete
    // quickly instead of stalling the test.
    m_host = std::make_unique<platform::AtspiAccessibilityHost>(
        *m_frontWindows, QDBusConnection::sessionBus(), std::chrono::milliseconds(300));
}

void tst_AtspiAccessibilityHost::cleanupTestCase()
{
    // Never leave it stopped.
    if (m_window && m_window->state() != QProcess::NotRunning)
        ::kill(pid_t(m_window->processId()), SIGCONT);
}

void tst_AtspiAccessibilityHost::setSwitch(bool on)
{
    // Sets org.a11y.Status.IsEnabled on the accessibility bus object through the standard
    // Properties.Set call. The value is wrapped in QDBusVariant so that it travels as a variant.
    QDBusMessage set = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                      "org.freedesktop.DBus.Properties", "Set");
    set << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled")
        << QVariant::fromValue(QDBusVariant(on));
    // A failed compare returns from this helper only, and the calling slot continues.
    QCOMPARE(QDBusConnection::sessionBus().call(set).type(), QDBusMessage::ReplyMessage);
}

std::optional<QString> tst_AtspiAccessibilityHost::text(const AccessibleElement &element,
                                                        const char *attribute)
{
    const auto value = m_host->copyAttributeValue(element, QString::fromLatin1(attribute));
    // An error and a non-string value both give nullopt, so a missing attribute never compares
    // equal to an expected string.
    if (!value || !std::holds_alternative<QString>(value.value()))
        return std::nullopt;
    return std::get<QString>(value.value());
}

std::optional<AccessibleElement> tst_AtspiAccessibilityHost::find(const AccessibleElement &from,
                                                                  const char *role, int depth)
{
    // The role is checked before children are fetched, so a match returns without touching its
    // subtree.
    if (text(from, ax::role) == QLatin1String(role))
        return from;
    const auto children = m_host->copyAttributeValue(from, QString::fromLatin1(ax::children));
    // Nodes at depth 9 are still tested for the role, but their children are not read. From a
    // window at depth 0, that covers nine levels below it.
    if (depth > 8 || !children)
        return std::nullopt;
    // Assumes the children attribute holds a list of elements; std::get throws otherwise.
    for (const AccessibleElement &child : std::get<QList<AccessibleElement>>(children.value())) {
        if (auto found = find(child, role, depth + 1))
            return found;
    }
    return std::nullopt;
}

void tst_AtspiAccessibilityHost::trustIsTheDesktopSwitch()
{
    // Turning the switch off must withdraw trust, and requestProcessTrust must report success and
    // restore it.
    setSwitch(false);
    QVERIFY(!m_host->isProcessTrusted());
    QVERIFY(m_host->requestProcessTrust());
    QVERIFY(m_host->isProcessTrusted());

    // The registry answers for the desktop, and answers a live call. The
    // first ask starts it, and a busy machine may take longer to start it
    // than one call waits: a later ask finds it.
    std::optional<qint32> reference;
    // Retries the assignment until it yields a value or 10 s pass; the first call may only start
    // the registry.
    QTRY_VERIFY_WITH_TIMEOUT((reference = m_host->referenceProcessIdentifier()).has_value(), 10000);
    // The reference process is some other process, never this test.
    QVERIFY(*reference != qint32(QCoreApplication::applicationPid()));
    const AccessibleElement desktop = m_host->applicationElement(*reference);
    QVERIFY(m_host->copyAttributeValue(desktop, QString::fromLatin1(ax::role)).hasValue());
    // The bus is kept by its launcher.
    QCOMPARE(m_host->busKeeperProcessIdentifier(),
             std::optional(qint32(m_desktop.accessibilityLauncherProcessIdentifier())));
}

void tst_AtspiAccessibilityHost::readsAndPressesInAnotherApplication()
{
    QProcessEnvironment always;
    // Qt's documented variable that forces the child to expose its accessibility tree.
    always.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_window = m_desktop.launch(QCoreApplication::applicationFilePath(),
                                {QString::fromLatin1(showWindowArgument)}, always);
    QVERIFY(m_window);
    const qint32 pid = qint32(m_window->processId());
    // Polls until the host maps the child's pid to a non-null element, then keeps it for the later
    // slots.
    QTRY_VERIFY_WITH_TIMEOUT(!(m_application = m_host->applicationElement(pid)).isNull(), 15000);
    QCOMPARE(text(m_application, ax::role), QString::fromLatin1(ax::applicationRole));

    QTRY_VERIFY_WITH_TIMEOUT(
        m_host->copyAttributeValue(m_application, QString::fromLatin1(ax::focusedWindow)), 15000);
    // Read again after the poll; .value() is safe because the poll saw a value.
    const auto window = std::get<AccessibleElement>(
        m_host->copyAttributeValue(m_application, QString::fromLatin1(ax::focusedWindow)).value());
    QCOMPARE(text(window, ax::role), QString::fromLatin1(ax::windowRole));
    // Matches the title set in main.
    QCOMPARE(text(window, ax::title), QStringLiteral("address window"));

    const auto field = find(window, ax::textFieldRole);
    // find is depth-first, so it returns Back, which the layout adds before Forward.
    const auto button = find(window, ax::buttonRole);
    QVERIFY(field && button);
    QCOMPARE(text(*field, ax::value), startAddress);
    QCOMPARE(text(*button, ax::title), QStringLiteral("Back"));

    // Each element names what holds it, up to the window; a window that
    // shows no page names none in front.
    const auto above = [&](const AccessibleElement &element) {
        // An error gives a null element, which ends the upward walk below.
        const auto value = m_host->copyAttributeValue(element, QString::fromLatin1(ax::parent));
        return value ? std::get<AccessibleElement>(value.value()) : AccessibleElement();
    };
    AccessibleElement up = *field;
    // Stops at the window, at a null parent or after 8 steps, so a broken parent chain cannot loop
    // forever.
    for (int steps = 0; steps < 8 && !up.isNull() && up != window; ++steps)
        up = above(up);
    QCOMPARE(up, window);
    QCOMPARE(above(window), m_application);
    const auto shown =
        m_host->copyAttributeValue(window, QString::fromLatin1(ax::embeddedDocument));
    QVERIFY(!shown);
    // A window without a page reports noValue, not attributeUnsupported.
    QCOMPARE(shown.error(), AccessibilityError::noValue);

    QVERIFY(m_host->performAction(*button, QString::fromLatin1(ax::press)).hasValue());
    // The press and the text change complete in another process, so the check polls.
    QTRY_COMPARE_WITH_TIMEOUT(text(*field, ax::value), std::optional(pressedAddress), 10000);

    // A greyed-out button cannot act; the strip of tabs tells how many it holds.
    const auto enabled = [&](const AccessibleElement &element) {
        const auto value = m_host->copyAttributeValue(element, QString::fromLatin1(ax::enabled));
        return value ? std::optional(std::get<bool>(value.value())) : std::nullopt;
    };
    // A limit of 2 caps the result; the window has exactly two buttons, returned in layout order.
    const auto buttons = m_host->findDescendants(window, QString::fromLatin1(ax::buttonRole), 2);
    QVERIFY(buttons && buttons->size() == 2);
    QCOMPARE(text(buttons->at(1), ax::title), QStringLiteral("Forward"));
    QCOMPARE(enabled(*button), std::optional(true));
    // Forward is disabled in main.
    QCOMPARE(enabled(buttons->at(1)), std::optional(false));
    const auto strips = m_host->findDescendants(window, QString::fromLatin1(ax::tabGroupRole), 1);
    QVERIFY(strips && strips->size() == 1);
    QCOMPARE(text(strips->first(), ax::role), QString::fromLatin1(ax::tabGroupRole));
    const auto tabs = m_host->copyAttributeValue(strips->first(), QString::fromLatin1(ax::tabs));
    QVERIFY(tabs);
    // Three tabs are added in main.
    QCOMPARE(std::get<QList<AccessibleElement>>(tabs.value()).size(), 3);
}

void tst_AtspiAccessibilityHost::searchesAndAsksForTheFullTree()
{
    QVERIFY(!m_application.isNull());
    const auto window = std::get<AccessibleElement>(
        m_host->copyAttributeValue(m_application, QString::fromLatin1(ax::focusedWindow)).value());
    const auto search = [&](const char *role, int limit) {
        const auto found = m_host->findDescendants(window, QString::fromLatin1(role), limit);
        // On error this returns a one-item list with a made-up element, so a failure cannot equal
        // any expected list, the empty one included.
        return found ? found.value() : QList<AccessibleElement>{{"failed", "/"}};
    };
    // This toolkit cannot search itself: the host walks, to the same end.
    QCOMPARE(search(ax::buttonRole, 1), QList<AccessibleElement>{*find(window, ax::buttonRole)});
    QCOMPARE(search(ax::textFieldRole, 4),
             QList<AccessibleElement>{*find(window, ax::textFieldRole)});
    // A widgets window has no web area, so the result is an empty list rather than an error.
    QCOMPARE(search(ax::webAreaRole, 4), QList<AccessibleElement>());
    // A limit of 0 returns nothing.
    QCOMPARE(search(ax::buttonRole, 0), QList<AccessibleElement>());

    const auto set = [&](const char *attribute, platform::AccessibilityValue value) {
        const auto done =
            m_host->setAttributeValue(m_application, QString::fromLatin1(attribute), value);
        // nullopt means success, so each expectation reads as either no error or one specific
        // error.
        return done ? std::nullopt : std::optional(done.error());
    };
    QCOMPARE(set(ax::manualAccessibility, true), std::nullopt);
    QCOMPARE(set(ax::manualAccessibility, QStringLiteral("yes")),
             AccessibilityError::illegalArgument);
    QCOMPARE(set(ax::enhancedUserInterface, true), AccessibilityError::attributeUnsupported);
}

void tst_AtspiAccessibilityHost::errorsTellWhatWentWrong()
{
    QVERIFY(!m_application.isNull());
    const auto error = [&](const AccessibleElement &element, const char *attribute) {
        const auto value = m_host->copyAttributeValue(element, QString::fromLatin1(attribute));
        return value ? std::nullopt : std::optional(value.error());
    };
    // The bus launcher has no tree.
    const AccessibleElement none =
        m_host->applicationElement(qint32(m_desktop.accessibilityLauncherProcessIdentifier()));
    QVERIFY(none.isNull());
    // Any read on a null element reports invalidElement.
    QCOMPARE(error(none, ax::role), AccessibilityError::invalidElement);
    QCOMPARE(error(m_application, "AXSelectedText"), AccessibilityError::attributeUnsupported);
    QCOMPARE(error(m_application, ax::url), AccessibilityError::attributeUnsupported);
    // The application element has no press action.
    const auto press = m_host->performAction(m_application, QString::fromLatin1(ax::press));
    QCOMPARE(press ? std::nullopt : std::optional(press.error()),
             AccessibilityError::actionUnsupported);

    // With the switch off nothing gets through; back on, all is as before.
    setSwitch(false);
    QVERIFY(!m_host->isProcessTrusted());
    // With the switch off, reads fail as apiDisabled, and not with a per-attribute error.
    QCOMPARE(error(m_application, ax::role), AccessibilityError::apiDisabled);
    QVERIFY(m_host->requestProcessTrust());
    QCOMPARE(text(m_application, ax::role), QString::fromLatin1(ax::applicationRole));
}

void tst_AtspiAccessibilityHost::stoppedApplicationTimesOutAndComesBack()
{
    const pid_t pid = pid_t(m_window->processId());
    // SIGSTOP freezes the child, so the next call waits out the host's 300 ms limit.
    QCOMPARE(::kill(pid, SIGSTOP), 0);
    const auto stalled = m_host->copyAttributeValue(m_application, QString::fromLatin1(ax::role));
    // Resumed at once, before any check can return early and leave the child stopped.
    QCOMPARE(::kill(pid, SIGCONT), 0);
    QVERIFY(!stalled);
    QCOMPARE(stalled.error(), AccessibilityError::cannotComplete);
    // Once resumed, the same element answers again without being looked up anew.
    QTRY_COMPARE_WITH_TIMEOUT(text(m_application, ax::role),
                              std::optional(QString::fromLatin1(ax::applicationRole)), 10000);
}

// With --show-window the executable is the application under test: a window
// with an address field and a button that changes it.
int main(int argc, char **argv)
{
    // argv[1] picks the role: the window program with the flag, the test runner without it.
    if (argc > 1 && qstrcmp(argv[1], showWindowArgument) == 0) {
        QApplication app(argc, argv);
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("address window"));
        auto *content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        auto *address = new QLineEdit(startAddress);
        auto *back = new QPushButton(QStringLiteral("Back"));
        auto *forward = new QPushButton(QStringLiteral("Forward"));
        // Disabled, so the test can read enabled as false.
        forward->setEnabled(false);
        auto *tabs = new QTabBar;
        for (const char *tab : {"one", "two", "three"})
            tabs->addTab(QString::fromLatin1(tab));
        layout->addWidget(address);
        layout->addWidget(back);
        layout->addWidget(forward);
        layout->addWidget(tabs);
        window.setCentralWidget(content);
        // This click handler is the only effect of the press action that the test observes.
        QObject::connect(back, &QPushButton::clicked, address,
                         [address] { address->setText(pressedAddress); });
        window.show();
        // Activates the window so that it can become the focused window the test reads.
        window.activateWindow();
        return app.exec();
    }
    return testing::DesktopHarness::run<tst_AtspiAccessibilityHost>(argc, argv);
}

#include "tst_AtspiAccessibilityHost.moc"
