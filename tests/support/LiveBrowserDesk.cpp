/*
 * Runs real browsers on the test desktop and sets up the application's platform services over
 * them, so live tests can check what the URL reader and the bridge see. start must succeed before
 * anything else. It checks the required browsers are on PATH, starts the accessibility bus and the
 * window manager, opens the page server and builds the platform objects, each borrowing objects
 * built earlier. Every launch gets a fresh profile, recorded per process in m_profileOf so that
 * openWindow can start another instance on the same profile. Window helpers act through xdotool or
 * X client messages and then poll X11 properties, while tree helpers walk the accessibility bus to
 * a bounded depth.
 */
#include "LiveBrowserDesk.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <xcb/xcb.h>

#include "AccessibleUi.h"

#include "browsers/AXTabStrip.h"
#include "browsers/AXURLReader.h"
#include "browsers/AccessibilityAttributes.h"
#include "kit/AccessibilityProbe.h"
#include "platform/ApplicationIdentity.h"
#include "platform/AtspiAccessibilityHost.h"
#include "platform/DesktopEntryIndex.h"
#include "platform/TimerScheduler.h"
#include "platform/UserDefaults.h"
#include "platform/X11Connection.h"
#include "platform/X11FrontWindowSource.h"
#include "platform/X11KeystrokeSender.h"
#include "platform/X11Workspace.h"

namespace testing {

namespace {

namespace ax = platform::ax;

// These executable names are looked up on PATH by isInstalled and by every launch below.
const char *chromiumProgram = "chromium";
const char *firefoxProgram = "firefox-esr";

const char *programOf(LiveBrowserDesk::Browser browser)
{
    // Any browser other than chromium maps to the second program.
    return browser == LiveBrowserDesk::Browser::chromium ? chromiumProgram : firefoxProgram;
}

// Quiet first start: no welcome or policy tabs, nothing that needs a
// network; every page counts in the history, followed or not. An address
// typed is not completed as it is typed: on a busy machine the completion
// raced the keys and swallowed a slash.
const char *firefoxPreferences = R"(user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("startup.homepage_welcome_url", "");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.navigation.requireUserInteraction", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("app.update.disabledForTesting", true);
user_pref("dom.disable_open_during_load", false);
user_pref("browser.urlbar.autoFill", false);
)";

} // namespace

QString LiveBrowserDesk::identifier(Browser browser)
{
    // These are the desktop-file ids that processOf hands to the workspace to find running browser
    // processes.
    return browser == Browser::chromium ? QStringLiteral("com.google.Chrome")
                                        : QStringLiteral("org.mozilla.firefox");
}

bool LiveBrowserDesk::isInstalled(Browser browser)
{
    // A browser counts as installed when it is found on PATH; nothing is run to check.
    return !QStandardPaths::findExecutable(QString::fromLatin1(programOf(browser))).isEmpty();
}

LiveBrowserDesk::LiveBrowserDesk(QHash<QByteArray, LivePages::Page> pages)
    : m_pages(std::move(pages))
{}

LiveBrowserDesk::~LiveBrowserDesk() = default;

QString LiveBrowserDesk::start(const QList<Browser> &required)
{
    // A live test that skips proves nothing: scripts/setup --test installs them.
    for (const Browser browser : required) {
        // start fails with a message here rather than letting the test skip.
        if (!isInstalled(browser))
            return QString::fromLatin1(programOf(browser)) +
                   QStringLiteral(" is not installed: run scripts/setup --test");
    }
    // The window manager until it manages windows: ours come up on a working desktop.
    for (const QString &why : {m_desktop.startAccessibilityBus(), m_desktop.startWindowManager()}) {
        // The list is built first, so both the bus and the window manager are started before
        // either result is checked. The first non-empty reason, in list order, is returned.
        if (!why.isEmpty())
            return why;
    }
    // The page server must be listening before shownAddress or the tests can build its URLs.
    if (!m_pages.listen())
        return QStringLiteral("the page server could not listen");

    // The order matters because of what each object borrows. The identity takes the index and the
    // workspace takes the identity. The host takes the front-window source. The probe takes the
    // host, the workspace and the defaults. The reader takes the host, the probe and the
    // workspace.
    m_entries = std::make_unique<platform::DesktopEntryIndex>();
    m_identity = std::make_unique<platform::ApplicationIdentity>(*m_entries);
    m_workspace = std::make_unique<platform::X11Workspace>(*m_identity);
    m_connection = std::make_unique<platform::X11Connection>();
    m_frontWindows = std::make_unique<platform::X11FrontWindowSource>();
    m_host = std::make_unique<platform::AtspiAccessibilityHost>(*m_frontWindows);
    // The defaults are kept in a file inside m_dir, next to the profiles.
    m_defaults =
        std::make_unique<platform::UserDefaults>(m_dir.filePath(QStringLiteral("defaults.ini")));
    // The probe is given this test process's pid.
    m_trust = std::make_unique<fennimar::AccessibilityProbe>(
        *m_host, *m_workspace, *m_defaults, qint32(QCoreApplication::applicationPid()));
    m_reader = std::make_unique<halvex::AXURLReader>(*m_host, *m_trust, *m_workspace);
    // The callback captures m_trust's raw pointer and reads the probe's trust only when it is
    // called, so it is valid only while m_trust lives.
    m_keystrokes = std::make_unique<platform::X11KeystrokeSender>(
        [trust = m_trust.get()] { return trust->isTrusted(); }, *m_connection);
    return {};
}

bool LiveBrowserDesk::switchAccessibilityOn()
{
    // Needs start to have run first, because m_trust is null before it.
    return m_trust->requestTrust();
}

bool LiveBrowserDesk::showOwnWindow()
{
    // A window of this process, so tests have something of their own to bring to the front.
    m_own.setWindowTitle(QStringLiteral("watcher"));
    m_own.resize(240, 120);
    m_own.show();
    return QTest::qWaitForWindowExposed(&m_own);
}

platform::RunningApplication LiveBrowserDesk::ownApp() const
{
    // The harness names this process's window class after the application.
    return {QCoreApplication::applicationName(), qint32(QCoreApplication::applicationPid())};
}

halvex::AccessibilityBridgeServices LiveBrowserDesk::bridgeServices() const
{
    // These are raw pointers into the desk, so the services are valid only after start and only
    // while this desk lives. The scheduler is the live timer one.
    halvex::AccessibilityBridgeServices services;
    services.workspace = m_workspace.get();
    services.keystrokes = m_keystrokes.get();
    services.accessibility = m_host.get();
    services.trust = m_trust.get();
    services.reader = m_reader.get();
    services.scheduler = &platform::TimerScheduler::live();
    return services;
}

QString LiveBrowserDesk::newProfile()
{
    // Pre-increment makes the first directory profile-1 and the next profile-2, so no two launches
    // share one.
    return m_dir.filePath(QStringLiteral("profile-%1").arg(++m_profiles));
}

QStringList LiveBrowserDesk::chromiumArguments(const QString &profile) const
{
    // As root under a virtual display: no sandbox and no GPU; no keyring.
    return {QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
            QStringLiteral("--ozone-platform=x11"), QStringLiteral("--no-first-run"),
            QStringLiteral("--no-default-browser-check"),
            QStringLiteral("--disable-background-networking"),
            QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
            QStringLiteral("--password-store=basic"),
            // A popup opened from a link pressed over the accessibility bus.
            QStringLiteral("--disable-popup-blocking"),
            QStringLiteral("--user-data-dir=") + profile};
}

QProcess *LiveBrowserDesk::startChromium(const QStringList &urls, const QStringList &extraArguments)
{
    // The profile is recorded under the returned process so that openWindow can launch again on
    // the same profile.
    const QString profile = newProfile();
    QProcess *browser =
        m_desktop.launch(QStandardPaths::findExecutable(QString::fromLatin1(chromiumProgram)),
                         chromiumArguments(profile) + extraArguments + urls);
    m_profileOf.insert(browser, profile);
    return browser;
}

QProcess *LiveBrowserDesk::startFirefox(const QStringList &urls, const QByteArray &extraPreferences)
{
    const QString profile = newProfile();
    // The profile directory has to exist before user.js can be written into it.
    if (!QDir().mkpath(profile))
        return nullptr;
    QFile preferences(profile + QStringLiteral("/user.js"));
    // Extra preferences are appended after the defaults, so a test's user_pref for the same key
    // comes later in the file. A failed open or an empty write returns null without launching.
    if (!preferences.open(QIODevice::WriteOnly) ||
        preferences.write(QByteArray(firefoxPreferences) + extraPreferences) <= 0)
        return nullptr;
    preferences.close();
    QProcessEnvironment environment;
    // Turns crash reporting off in the child.
    environment.insert(QStringLiteral("MOZ_CRASHREPORTER_DISABLE"), QStringLiteral("1"));
    // Remote control stays on, so that a second start with the profile
    // opens a window in this one; each test's session bus is its own.
    QProcess *browser =
        m_desktop.launch(QStandardPaths::findExecutable(QString::fromLatin1(firefoxProgram)),
                         QStringList{QStringLiteral("--profile"), profile} + urls, environment);
    m_profileOf.insert(browser, profile);
    return browser;
}

std::optional<DesktopHarness::Window>
LiveBrowserDesk::openWindow(QProcess *browser, Browser which, const QString &url, WindowKind kind)
{
    // A process this desk did not start has no recorded profile, and gets nothing. A process that
    // is no longer running also gets nothing. Application windows are offered for chromium only.
    const QString profile = m_profileOf.value(browser);
    if (profile.isEmpty() || browser->state() != QProcess::Running ||
        (kind == WindowKind::application && which != Browser::chromium))
        return std::nullopt;
    // The process with the windows, whatever wrapper the program started with.
    const qint32 pid = processOf(which);
    // 0 means the workspace lists no running process for this browser.
    if (pid == 0)
        return std::nullopt;
    // The windows that exist before the launch, so that a new one can be told apart.
    const QList<DesktopHarness::Window> before = windowsOf(pid);
    // A private window uses each browser's own flag; any other kind opens a new window.
    QStringList window{kind == WindowKind::privateWindow ? which == Browser::chromium
                                                               ? QStringLiteral("--incognito")
                                                               : QStringLiteral("--private-window")
                                                         : QStringLiteral("--new-window"),
                       url};
    // An application window replaces the flags above with --app alone.
    if (kind == WindowKind::application)
        window = QStringList{QStringLiteral("--app=") + url};
    // A second launch on the same profile. Its windows are looked for under the pid of the browser
    // found above, not under the pid of the launcher.
    QProcess *launcher =
        which == Browser::chromium
            ? m_desktop.launch(QStandardPaths::findExecutable(QString::fromLatin1(chromiumProgram)),
                               chromiumArguments(profile) + window)
            : m_desktop.launch(QStandardPaths::findExecutable(QString::fromLatin1(firefoxProgram)),
                               QStringList{QStringLiteral("--profile"), profile} + window);
    if (!launcher)
        return std::nullopt;
    std::optional<DesktopHarness::Window> opened;
    // A window counts only when it is both new and active; if several match, the last one in the
    // list is kept.
    const auto inFront = [&] {
        for (const DesktopHarness::Window w : windowsOf(pid)) {
            if (!before.contains(w) && m_connection->activeWindow() == w)
                opened = w;
        }
        return opened.has_value();
    };
    // startTimeoutMs bounds the wait for the new window to come to the front.
    if (!QTest::qWaitFor(inFront, startTimeoutMs))
        return std::nullopt;
    return opened;
}

QList<DesktopHarness::Window> LiveBrowserDesk::windowsOf(qint32 processIdentifier) const
{
    return m_connection->windowsOfProcess(processIdentifier);
}

bool LiveBrowserDesk::windowTool(const QStringList &arguments,
                                 const std::function<bool()> &done) const
{
    // The tool must run and then done must hold within 10 s; the tool exiting is not taken as
    // proof that the change happened.
    return m_desktop.runTool(QStringLiteral("xdotool"), arguments).has_value() &&
           QTest::qWaitFor(done, 10000);
}

bool LiveBrowserDesk::activateWindow(DesktopHarness::Window window) const
{
    return windowTool({QStringLiteral("windowactivate"), QString::number(window)},
                      [&] { return m_connection->activeWindow() == window; });
}

bool LiveBrowserDesk::minimiseWindow(DesktopHarness::Window window) const
{
    // Minimised is read as _NET_WM_STATE containing _NET_WM_STATE_HIDDEN, as EWMH defines it.
    const quint32 state = m_connection->atom("_NET_WM_STATE");
    const quint32 hidden = m_connection->atom("_NET_WM_STATE_HIDDEN");
    return windowTool({QStringLiteral("windowminimize"), QString::number(window)}, [&] {
        return m_connection->cardinalProperty(window, state, XCB_ATOM_ATOM).contains(hidden);
    });
}

bool LiveBrowserDesk::isMinimised(DesktopHarness::Window window) const
{
    // The same test that minimiseWindow waits for, read once.
    return m_connection
        ->cardinalProperty(window, m_connection->atom("_NET_WM_STATE"), XCB_ATOM_ATOM)
        .contains(m_connection->atom("_NET_WM_STATE_HIDDEN"));
}

bool LiveBrowserDesk::isStackedAbove(DesktopHarness::Window upper,
                                     DesktopHarness::Window lower) const
{
    const QList<platform::X11Connection::Window> stack = m_connection->stackingOrder();
    // A higher index in the stack counts as above. An upper window missing from the stack gets
    // index -1, so it is never above a listed lower window.
    return stack.contains(lower) && stack.indexOf(upper) > stack.indexOf(lower);
}

bool LiveBrowserDesk::closeWindow(DesktopHarness::Window window) const
{
    // As a task bar's close does: the window manager asks the window.
    xcb_client_message_event_t message{};
    // A format-32 client message sent to the root window with the substructure masks is how EWMH
    // requests reach the window manager instead of the window itself.
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = m_connection->atom("_NET_CLOSE_WINDOW");
    message.data.data32[1] = 2; // a pager's request
    xcb_send_event(m_connection->connection(), 0, m_connection->root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    // Flushed so the request leaves now; the wait then polls until the window drops out of the
    // client list.
    xcb_flush(m_connection->connection());
    return QTest::qWaitFor([&] { return !m_connection->clientWindows().contains(window); }, 10000);
}

bool LiveBrowserDesk::switchToDesktop(int desktop) const
{
    const quint32 property = m_connection->atom("_NET_CURRENT_DESKTOP");
    return windowTool({QStringLiteral("set_desktop"), QString::number(desktop)}, [&] {
        // Succeeds only when the root's current-desktop property is exactly this one number.
        return m_connection->cardinalProperty(m_connection->root(), property, XCB_ATOM_CARDINAL) ==
               QList<quint32>{quint32(desktop)};
    });
}

bool LiveBrowserDesk::moveWindowToDesktop(DesktopHarness::Window window, int desktop) const
{
    const quint32 property = m_connection->atom("_NET_WM_DESKTOP");
    return windowTool({QStringLiteral("set_desktop_for_window"), QString::number(window),
                       QString::number(desktop)},
                      [&] {
                          // Succeeds only when the window's desktop property is exactly this one
                          // number.
                          return m_connection->cardinalProperty(window, property,
                                                                XCB_ATOM_CARDINAL) ==
                                 QList<quint32>{quint32(desktop)};
                      });
}

bool LiveBrowserDesk::stop(QProcess *browser, Browser which)
{
    // A terminate is tried first, with 20 s of grace, then a kill. A null process, or one that has
    // already ended, goes straight to the wait.
    if (browser && browser->state() != QProcess::NotRunning) {
        browser->terminate();
        if (!browser->waitForFinished(20000)) {
            browser->kill();
            browser->waitForFinished(5000);
        }
    }
    // Success means the workspace lists no process of this browser, which also covers a window
    // process other than the launched one.
    return QTest::qWaitFor([&] { return processOf(which) == 0; }, 20000);
}

qint32 LiveBrowserDesk::processOf(Browser browser) const
{
    const auto running = m_workspace->runningApplications(identifier(browser));
    // The first running instance is taken; 0 means there is none.
    return running.isEmpty() ? 0 : running.first().processIdentifier;
}

QString LiveBrowserDesk::shownAddress(Browser browser) const
{
    const QString id = identifier(browser);
    const std::optional<QString> address =
        browser == Browser::chromium ? m_reader->readDocumentURL(id) : m_reader->readURL(id);
    QString shown = address.value_or(QString());
    // A busy browser that has not built the page's tree yet is read from its
    // address field, which shows no scheme and is taken for https; these
    // pages are only ever served over http.
    const QString served = m_pages.url("/");
    if (shown.startsWith(QStringLiteral("https") + served.mid(4)))
        shown.replace(0, 5, QStringLiteral("http"));
    return shown;
}

QString LiveBrowserDesk::frontWindowTree(qint32 processIdentifier) const
{
    platform::AccessibilityHost &host = *m_host;
    // The dump starts from the focused window of the process's application element.
    const auto window = host.copyAttributeValue(host.applicationElement(processIdentifier),
                                                QString::fromLatin1(ax::focusedWindow));
    // The error is named by its position in this table.
    if (!window) {
        static const char *const errors[] = {
            "failure",         "illegal argument", "invalid element",
            "cannot complete", "unsupported",      "action unsupported",
            "not implemented", "api disabled",     "no value"};
        return QStringLiteral("none found: %1").arg(QLatin1String(errors[int(window.error())]));
    }
    const auto *element = std::get_if<platform::AccessibleElement>(&window.value());
    if (!element)
        return QStringLiteral("the window in front is no element");
    QStringList lines;
    // A generic lambda that recurses by calling itself as self. Going deeper than 10 levels, or
    // reaching 80 lines, stops the dump, so a large page stays readable.
    const auto describe = [&](const auto &self, const platform::AccessibleElement &at,
                              int depth) -> void {
        if (depth > 10 || lines.size() >= 80)
            return;
        // The url attribute may come back as a QUrl or as text; both are shown, and anything else
        // shows as empty.
        const auto url = host.copyAttributeValue(at, QString::fromLatin1(ax::url));
        const QUrl *asUrl = url ? std::get_if<QUrl>(&url.value()) : nullptr;
        const QString *asText = url ? std::get_if<QString>(&url.value()) : nullptr;
        // Each line holds an indent of two spaces per level, the role, the title and the value
        // (each cut to 60 characters) and the url.
        lines << QStringLiteral("%1%2 \"%3\" value \"%4\" url \"%5\"")
                     .arg(QString(depth * 2, u' '),
                          halvex::copyStringAttribute(host, at, ax::role)
                              .value_or(QStringLiteral("?")),
                          halvex::copyStringAttribute(host, at, ax::title)
                              .value_or(QString())
                              .left(60),
                          halvex::copyStringAttribute(host, at, ax::value)
                              .value_or(QString())
                              .left(60),
                          asUrl    ? asUrl->toString()
                          : asText ? *asText
                                   : QString());
        for (const platform::AccessibleElement &child : halvex::childElements(host, at))
            self(self, child, depth + 1);
    };
    describe(describe, *element, 0);
    return lines.join(u'\n');
}

int LiveBrowserDesk::tabCount(qint32 processIdentifier) const
{
    const auto tabs = halvex::windowTabs(*m_host, *m_trust, processIdentifier);
    // -1 means the tabs could not be read, which differs from a window with no tabs.
    return tabs ? int(tabs->size()) : -1;
}

bool LiveBrowserDesk::followLink(qint32 processIdentifier, const QString &name) const
{
    platform::AccessibilityHost &host = *m_host;
    const auto window = halvex::copyElementAttribute(
        host, host.applicationElement(processIdentifier), ax::focusedWindow);
    if (!window)
        return false;
    // Only what is on screen: the pages of other tabs have links of their own.
    const auto find = [&](const auto &self, const platform::AccessibleElement &element, bool inPage,
                          int depth) -> std::optional<platform::AccessibleElement> {
        // The walk starts at the focused window, goes no deeper than 12 levels, and matches titles
        // only inside a web area, so a browser control with the same name is never pressed.
        if (depth > 12)
            return std::nullopt;
        if (inPage && halvex::copyStringAttribute(host, element, ax::title) == name)
            return element;
        // Once a web area has been passed, every element below it counts as inside the page.
        inPage = inPage || halvex::copyStringAttribute(host, element, ax::role) ==
                               QLatin1String(ax::webAreaRole);
        for (const platform::AccessibleElement &child : halvex::childElements(host, element)) {
            if (auto found = self(self, child, inPage, depth + 1))
                return found;
        }
        return std::nullopt;
    };
    const std::optional<platform::AccessibleElement> link = find(find, *window, false, 0);
    // The link is pressed through its accessibility action, not with the pointer.
    return link && host.performAction(*link, QString::fromLatin1(ax::press)).hasValue();
}

bool LiveBrowserDesk::pressKeys(const QString &keys) const
{
    // Key names between spaces become separate xdotool key arguments.
    return m_desktop
        .runTool(QStringLiteral("xdotool"),
                 QStringList{QStringLiteral("key")} + keys.split(u' ', Qt::SkipEmptyParts))
        .has_value();
}

bool LiveBrowserDesk::enterAddress(const QString &url) const
{
    // Typed before the field has the focus, the first letters go elsewhere.
    const auto fieldFocused = [this] {
        // Uses the focused window of whichever application is in front, so the check follows the
        // browser that received the keys.
        const auto front = m_workspace->frontmostApplication();
        const auto window = front
                                ? halvex::copyElementAttribute(
                                      *m_host, m_host->applicationElement(front->processIdentifier),
                                      ax::focusedWindow)
                                : std::nullopt;
        // Only the first text field found is checked for focus.
        const auto fields =
            window ? m_host->findDescendants(*window, QString::fromLatin1(ax::textFieldRole), 1)
                   : platform::unexpected(platform::AccessibilityError::noValue);
        return fields && !fields->isEmpty() &&
               halvex::copyBoolAttribute(*m_host, fields->first(), ax::focused) == true;
    };
    // A page that takes the focus as it loads may take it back: asked again.
    bool focused = false;
    // Up to five ctrl+l presses are tried, each given 2 s for the field to take the focus.
    for (int attempt = 0; attempt < 5 && !focused; ++attempt)
        focused = pressKeys(QStringLiteral("ctrl+l")) && QTest::qWaitFor(fieldFocused, 2000);
    // The address is typed with a 20 ms delay between keys, then Return loads it; any failing step
    // makes the whole call false.
    return focused &&
           m_desktop.runTool(QStringLiteral("xdotool"), {"type", "--delay", "20", url})
               .has_value() &&
           pressKeys(QStringLiteral("Return"));
}

QStringList LiveBrowserDesk::shownPages(qint32 processIdentifier) const
{
    const auto window = halvex::copyElementAttribute(
        *m_host, m_host->applicationElement(processIdentifier), ax::focusedWindow);
    // Up to 16 web areas are collected, since a split window shows more than one.
    const auto pages =
        window ? m_host->findDescendants(*window, QString::fromLatin1(ax::webAreaRole), 16)
               : platform::unexpected(platform::AccessibilityError::noValue);
    QStringList addresses;
    for (const platform::AccessibleElement &page :
         pages.valueOr(QList<platform::AccessibleElement>())) {
        const auto url = m_host->copyAttributeValue(page, QString::fromLatin1(ax::url));
        // Pages whose url is not a QUrl are left out.
        if (const QUrl *asUrl = url ? std::get_if<QUrl>(&url.value()) : nullptr)
            addresses << asUrl->toString();
    }
    return addresses;
}

QStringList LiveBrowserDesk::waitForPages(qint32 processIdentifier,
                                          const std::function<bool(const QStringList &)> &check,
                                          int timeoutMs) const
{
    QStringList shown = shownPages(processIdentifier);
    // Polls every 250 ms until check accepts the list or the deadline passes. The last list is
    // returned either way, so the caller has to check it again.
    for (QDeadlineTimer deadline(timeoutMs); !check(shown) && !deadline.hasExpired();
         shown = shownPages(processIdentifier))
        QTest::qWait(250);
    return shown;
}

QDBusMessage LiveBrowserDesk::busCall(const platform::AccessibleElement &element,
                                      const QString &interface, const QString &method,
                                      const QVariant &argument) const
{
    // Calls the named AT-SPI interface directly on the element's bus service and path.
    QDBusMessage call = QDBusMessage::createMethodCall(
        element.service, element.path, QStringLiteral("org.a11y.atspi.") + interface, method);
    call << argument;
    // connectToBus under the same name reuses the existing connection on later calls; the call
    // blocks for at most 5 s.
    return QDBusConnection::connectToBus(m_desktop.accessibilityBusAddress(),
                                         QStringLiteral("live-browser-desk"))
        .call(call, QDBus::Block, 5000);
}

bool LiveBrowserDesk::pressNamed(qint32 processIdentifier, const QString &name) const
{
    platform::AccessibilityHost &host = *m_host;
    // The browser's own elements and menus; the pages have their own names.
    const auto find = [&](const auto &self, const platform::AccessibleElement &element,
                          int depth) -> std::optional<platform::AccessibleElement> {
        // The root itself never matches, and a title that only begins with name matches too.
        if (depth > 0 && halvex::copyStringAttribute(host, element, ax::title)
                             .value_or(QString())
                             .startsWith(name))
            return element;
        // Web areas are not entered, so page content never matches; the depth is bounded at 16.
        if (depth > 16 ||
            halvex::copyStringAttribute(host, element, ax::role) == QLatin1String(ax::webAreaRole))
            return std::nullopt;
        for (const platform::AccessibleElement &child : halvex::childElements(host, element)) {
            if (auto found = self(self, child, depth + 1))
                return found;
        }
        return std::nullopt;
    };
    std::optional<platform::AccessibleElement> item;
    if (!QTest::qWaitFor(
            [&] {
                // The search is redone on each poll, because the menu may still be building.
                return (item = find(find, host.applicationElement(processIdentifier), 0))
                    .has_value();
            },
            10000))
        return false;
    // Chromium's menu items name no action: their first is the press.
    return host.performAction(*item, QString::fromLatin1(ax::press)).hasValue() ||
           busCall(*item, QStringLiteral("Action"), QStringLiteral("DoAction"), 0)
               .arguments()
               .value(0)
               .toBool();
}

QRect LiveBrowserDesk::placeOf(const platform::AccessibleElement &element) const
{
    // Its place on screen is no attribute Halvex reads: asked of the bus.
    return AccessibleUi(m_desktop.accessibilityBusAddress(), 0)
        .extents({element.service, element.path});
}

bool LiveBrowserDesk::pressInTabMenu(qint32 processIdentifier, int tab, const QString &item) const
{
    const auto tabs = halvex::windowTabs(*m_host, *m_trust, processIdentifier);
    // An invalid rect when the tab does not exist, which stops every step below.
    const QRect place = tabs && tabs->size() > tab ? placeOf(tabs->at(tab)) : QRect();
    // Its menu, as a right click opens it.
    return place.isValid() &&
           m_desktop
               .runTool(QStringLiteral("xdotool"),
                        {"mousemove", QString::number(place.center().x()),
                         QString::number(place.center().y()), "click", "3"})
               .has_value() &&
           pressNamed(processIdentifier, item);
}

bool LiveBrowserDesk::showTabsVertically(qint32 processIdentifier) const
{
    // The count taken before, so that upright also checks the menu added or lost no tab.
    const int tabs = tabCount(processIdentifier);
    // The strip in sight, standing upright once it is down the side.
    const auto upright = [&] {
        const auto window = halvex::copyElementAttribute(
            *m_host, m_host->applicationElement(processIdentifier), ax::focusedWindow);
        const auto strips =
            window ? m_host->findDescendants(*window, QString::fromLatin1(ax::tabGroupRole), 1)
                   : platform::unexpected(platform::AccessibilityError::noValue);
        // Uses the place of the first tab group. Taller than wide means the strip stands upright,
        // and an empty rect is never taller.
        const QRect place = strips && !strips->isEmpty() ? placeOf(strips->first()) : QRect();
        return place.height() > place.width() && tabCount(processIdentifier) == tabs;
    };
    // A menu pressed before it is whole, on a busy machine, may do nothing:
    // the user opens it again.
    for (int attempt = 0; attempt < 3 && tabs > 0; ++attempt) {
        // No attempt is made when tabCount found no tabs or returned -1; the menu of the first tab
        // is used.
        if (pressInTabMenu(processIdentifier, 0, QStringLiteral("Show tabs vertically")) &&
            QTest::qWaitFor(upright, 10000))
            return true;
        // Escape closes any menu left open before the next try.
        pressKeys(QStringLiteral("Escape"));
    }
    return false;
}

bool LiveBrowserDesk::splitTab(qint32 processIdentifier, Browser browser, int tab) const
{
    // The menu item's label differs between the two browsers.
    const QString item = browser == Browser::chromium ? QStringLiteral("Add tab to new split view")
                                                      : QStringLiteral("Add Split View");
    // A menu pressed before it is whole, on a busy machine, may do nothing:
    // the user opens it again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // When the menu could not be pressed, the next try follows without an Escape.
        if (!pressInTabMenu(processIdentifier, tab, item))
            continue;
        // Both panes show, the new one asking for its page.
        const auto split = [](const QStringList &shown) { return shown.size() >= 2; };
        // Done when the focused window shows two or more pages within waitForPages' default
        // timeout.
        if (split(waitForPages(processIdentifier, split)))
            return true;
        pressKeys(QStringLiteral("Escape"));
    }
    return false;
}

} // namespace testing
