/*
 * Tests the Chromium accessibility bridge on what it does differently from other browsers: how it
 * goes back a page, and how it notices a browser opened before accessibility was switched on. Each
 * test starts from a fresh fake testbed, keystroke sender, manual scheduler and URL reader, built
 * in init and handed to the bridge through a services struct. The clock in that struct reads
 * m_now, and process start times come from m_started. Tests move time by setting m_now before each
 * fetch or look, and advance the scheduler so that pending waits finish. They then read futures
 * that must already be complete.
 */
#include <QTest>

#include "AccessibilityTestbed.h"
#include "FakeKeystrokeSending.h"
#include "LogCapture.h"
#include "ManualScheduler.h"
#include "browsers/AXURLReader.h"
#include "browsers/ChromiumAccessibilityBridge.h"
#include "ui/TranslationLoader.h"

using halvex::ChromiumAccessibilityBridge;
using Testbed = testing::AccessibilityTestbed;

namespace {
// Fixed origin of the fake clock; every time given in seconds by the tests is an offset from it.
const QDateTime start(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
const QString chrome = QStringLiteral("com.google.Chrome");
// A process with windows but no tree on the accessibility bus.
constexpr qint32 offBusPid = 77;
// Log category whose messages are counted; a needed restart must produce exactly one message
// there.
const QString permissionsLog = QStringLiteral("com.fennimar.halvex.permissions");

// Unwraps a future that must already be finished, aborting the run rather than blocking, so
// callers must advance the scheduler first.
template <class T> T ready(const QFuture<T> &future)
{
    if (!future.isFinished())
        qFatal("answer not ready");
    return future.result();
}
} // namespace

// The behaviour every accessibility bridge shares (cache, activation, tabs,
// fallback) is proven on Firefox's; here is what the Chromium family does its
// own way.
class tst_ChromiumAccessibilityBridge : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_translations.load(QStringLiteral("en"))); }
    void init();
    void pressesItsBackButtonBeforeAnyKeystroke_data();
    void pressesItsBackButtonBeforeAnyKeystroke();
    void browserOffTheBusNeedsARestart_data();
    void browserOffTheBusNeedsARestart();
    void joiningTheBusClearsTheRestart();
    void aLookTellsABrowserOpenedBeforeAccessibility_data();
    void aLookTellsABrowserOpenedBeforeAccessibility();

private:
    // Sets the clock to start plus the given seconds (9.9 gives 9900 ms) and reads the URL; a
    // failed read aborts, while a read that finds no page gives an empty string.
    QString fetchedAt(double seconds)
    {
        m_now = start.addMSecs(qint64(seconds * 1000));
        const halvex::URLReadResult result = ready(m_bridge->fetchURL());
        if (!result)
            qFatal("fetch failed");
        return result.value() ? result.value()->toString() : QString();
    }
    // Replaces the running list, so Chrome is the only running application, under the given
    // process.
    void runAs(qint32 pid) { m_bed->workspace.running = {{chrome, pid}}; }

    halvex::TranslationLoader m_translations;
    std::unique_ptr<Testbed> m_bed;
    std::unique_ptr<testing::FakeKeystrokeSending> m_keys;
    std::unique_ptr<testing::ManualScheduler> m_scheduler;
    std::unique_ptr<halvex::AXURLReader> m_reader;
    std::unique_ptr<ChromiumAccessibilityBridge> m_bridge;
    QDateTime m_now;
    // When each process started; unknown for any other.
    QHash<qint32, QDateTime> m_started;
};

// The bridge goes first because the services it was given point into the testbed, sender,
// scheduler and reader that are about to be replaced.
void tst_ChromiumAccessibilityBridge::init()
{
    m_bridge.reset();
    m_bed = std::make_unique<Testbed>();
    // By default Chrome runs as the testbed's process, which has a tree on the bus; off-bus tests
    // switch to offBusPid.
    runAs(Testbed::browserPid);
    m_keys = std::make_unique<testing::FakeKeystrokeSending>();
    m_scheduler = std::make_unique<testing::ManualScheduler>();
    m_reader = std::make_unique<halvex::AXURLReader>(m_bed->host, m_bed->probe, m_bed->workspace);
    m_now = start;
    m_started.clear();
    // The clock lambda reads m_now, so a test controls time only by assigning it.
    halvex::AccessibilityBridgeServices services{
        &m_bed->workspace,       m_keys.get(),   &m_bed->host,
        &m_bed->probe,           m_reader.get(), m_scheduler.get(),
        [this] { return m_now; }};
    // Processes without an entry report no start time; the rows below then expect the grace to be
    // counted from the first look.
    services.processStartTime = [this](qint32 pid) -> std::optional<QDateTime> {
        const auto started = m_started.constFind(pid);
        return started == m_started.cend() ? std::nullopt : std::optional(*started);
    };
    m_bridge = std::make_unique<ChromiumAccessibilityBridge>(
        chrome, QStringLiteral("Google Chrome"), services);
}

void tst_ChromiumAccessibilityBridge::pressesItsBackButtonBeforeAnyKeystroke_data()
{
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<bool>("greyedOut");
    QTest::addColumn<QString>("pressed"); // empty: none
    QTest::addColumn<int>("keys");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<bool>("tabs");       // a tab strip in sight
    QTest::addColumn<bool>("readBefore"); // a read found the window on another page before
    // The id marks the back button even when its title is in another language.
    QTest::newRow("known by its view, whatever the language")
        << "AXButton|id=view_1001|title=Zurück|name=back" << false << "/back" << 0 << true << true
        << false;
    QTest::newRow("known by its label")
        << "AXButton|title=Back|name=back" << false << "/back" << 0 << true << true << false;
    // A disabled back button means there is no page behind, so neither a press nor a keystroke is
    // sent and the result is false.
    QTest::newRow("greyed out: no page behind, nothing sent")
        << "AXButton|id=view_1001|name=back" << true << "" << 0 << false << true << false;
    // Without a back button but with tabs, a single keystroke is sent instead.
    QTest::newRow("no such button: the keystroke")
        << "AXButton|title=Forward|name=forward" << false << "" << 1 << true << true << false;
    // An application's window, or a popup: it goes back where it can.
    QTest::newRow("no such button and no tabs, read on another page before: the keystroke")
        << "AXButton|title=Forward|name=forward" << false << "" << 1 << true << false << true;
    // Without a back button, without tabs and with no earlier read on another page, nothing is
    // sent.
    QTest::newRow("no such button and no tabs, never read on another page: nothing sent")
        << "AXButton|title=Forward|name=forward" << false << "" << 0 << false << false << false;
    // A page in full screen: left another way.
    QTest::newRow("no such button and no tabs, in full screen: nothing sent")
        << "AXButton|title=Forward|name=forward|fullScreen" << false << "" << 0 << false << false
        << true;
}

void tst_ChromiumAccessibilityBridge::pressesItsBackButtonBeforeAnyKeystroke()
{
    QFETCH(QString, toolbar);
    QFETCH(bool, greyedOut);
    QFETCH(QString, pressed);
    QFETCH(int, keys);
    QFETCH(bool, expected);
    QFETCH(bool, tabs);
    QFETCH(bool, readBefore);
    // The "|fullScreen" suffix is a row marker, not part of the toolbar line; chop(11) removes its
    // 11 characters before the window is registered as full screen.
    if (toolbar.endsWith(QLatin1String("|fullScreen"))) {
        toolbar.chop(11);
        m_bed->workspace.fullScreen
            << platform::ApplicationWindow{{chrome, Testbed::browserPid}, 0};
    }
    // Builds the window tree: the toolbar holding the row's button, an optional tab strip, and a
    // web area showing the given URL.
    const auto showPage = [&](const QString &url) {
        QStringList lines{"AXWindow", "  AXToolbar", "    " + toolbar};
        if (tabs)
            lines << "  AXTabGroup|name=strip"
                  << "    AXRadioButton|name=tab";
        m_bed->showWindow(lines << "  AXWebArea|urlText=" + url);
        // Links the strip to its tab through the tabs attribute, so the bridge sees a tab strip.
        if (tabs)
            m_bed->host.setAttribute({QStringLiteral("fake"), QStringLiteral("/strip")},
                                     QString::fromLatin1(platform::ax::tabs),
                                     QList{platform::AccessibleElement{"fake", "/tab"}});
    };
    // An earlier read at 0 s leaves the bridge having seen this window on another page.
    if (readBefore) {
        showPage(QStringLiteral("https://example.com/first"));
        QCOMPARE(fetchedAt(0), QStringLiteral("https://example.com/first"));
    }
    showPage(QStringLiteral("https://example.com/blocked"));
    if (greyedOut)
        m_bed->host.setAttribute({QStringLiteral("fake"), QStringLiteral("/back")},
                                 QString::fromLatin1(platform::ax::enabled), false);
    // goBack returns a future that resolves only after the bridge has waited for the page to
    // change.
    QFuture<bool> done = m_bridge->goBack();
    // The browser goes back on whatever reached it.
    if (!m_keys->sent.isEmpty() || !m_bed->host.calls.filter(QStringLiteral("perform ")).isEmpty())
        showPage(QStringLiteral("https://example.com/before"));
    // Advancing by the bridge's own step timeout lets the wait end, so done is complete before
    // ready() reads it.
    m_scheduler->advance(ChromiumAccessibilityBridge::stepTimeout);
    QCOMPARE(ready(done), expected);
    QCOMPARE(m_keys->sent.size(), keys);
    // The host logs every action performed; at most one press, on the expected element, may
    // appear.
    QCOMPARE(m_bed->host.calls.filter(QStringLiteral("perform ")),
             pressed.isEmpty() ? QStringList() : QStringList{"perform " + pressed + " AXPress"});
}

// With no known start time, the grace runs from the first read: 9.9 s is inside it and 10 s is
// past it.
void tst_ChromiumAccessibilityBridge::browserOffTheBusNeedsARestart_data()
{
    QTest::addColumn<bool>("onBus");
    QTest::addColumn<QList<double>>("readsAt"); // seconds; none finds a page
    QTest::addColumn<bool>("newProcessForLast");
    QTest::addColumn<bool>("needsRestart");
    QTest::newRow("off the bus, within the grace")
        << false << QList<double>{0, 9.9} << false << false;
    QTest::newRow("off the bus past the grace") << false << QList<double>{0, 10} << false << true;
    QTest::newRow("said once however long")
        << false << QList<double>{0, 10, 20, 30} << false << true;
    // The last read comes from process 78, so the wait restarts for it and 10 s is not yet past.
    QTest::newRow("a new process waits afresh") << false << QList<double>{0, 10} << true << false;
    QTest::newRow("on the bus, showing no page")
        << true << QList<double>{0, 10, 20} << false << false;
}

void tst_ChromiumAccessibilityBridge::browserOffTheBusNeedsARestart()
{
    QFETCH(bool, onBus);
    QFETCH(QList<double>, readsAt);
    QFETCH(bool, newProcessForLast);
    QFETCH(bool, needsRestart);
    // A window with no web area, so no read finds a page.
    m_bed->showWindow({"AXWindow", "  AXGroup"});
    testing::LogCapture log;
    for (qsizetype i = 0; i < readsAt.size(); ++i) {
        // Off-bus reads run as process 77; when newProcessForLast is set, the final read runs as
        // 78.
        runAs(onBus ? Testbed::browserPid
                    : offBusPid + (newProcessForLast && i == readsAt.size() - 1 ? 1 : 0));
        QCOMPARE(fetchedAt(readsAt[i]), QString());
    }
    QCOMPARE(m_bridge->needsRestart(), needsRestart);
    // Four reads past the grace still log exactly once.
    QCOMPARE(log.messages(permissionsLog).size(), needsRestart ? 1 : 0);
    QCOMPARE(m_bridge->unreadableReason(),
             needsRestart ? std::optional(QStringLiteral(
                                "Google Chrome was opened before accessibility was switched on, so "
                                "Halvex cannot read its pages. Quit Google Chrome and open it "
                                "again."))
                          : std::nullopt);
}

void tst_ChromiumAccessibilityBridge::joiningTheBusClearsTheRestart()
{
    runAs(offBusPid);
    fetchedAt(0);
    fetchedAt(10);
    QVERIFY(m_bridge->needsRestart());
    // Restarted with accessibility on, the same identity joins.
    const auto application = m_bed->host.addApplication(offBusPid, QStringLiteral("joined"));
    m_bed->host.setFocusedWindow(
        application, m_bed->host.addTree({"AXWindow", "  AXWebArea|urlText=https://b.example/"}));
    // A successful read at 11 s clears the restart flag and the reason.
    QCOMPARE(fetchedAt(11), QStringLiteral("https://b.example/"));
    QVERIFY(!m_bridge->needsRestart());
    QCOMPARE(m_bridge->unreadableReason(), std::nullopt);
}

void tst_ChromiumAccessibilityBridge::aLookTellsABrowserOpenedBeforeAccessibility_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("onBus");
    QTest::addColumn<bool>("busAnswers");      // a lookup that times out tells nothing
    QTest::addColumn<double>("startedBefore"); // seconds before the first look; < 0: unknown
    QTest::addColumn<QList<double>>("looksAt");
    QTest::addColumn<bool>("unreadable");
    QTest::newRow("opened an hour before: told at the first look")
        << true << true << false << true << 3600.0 << QList<double>{0} << true;
    QTest::newRow("just launched, within the grace")
        << true << true << false << true << 2.0 << QList<double>{0, 7.9} << false;
    QTest::newRow("just launched, never joining")
        << true << true << false << true << 2.0 << QList<double>{0, 8} << true;
    QTest::newRow("start unknown: counted from the first look")
        << true << true << false << true << -1.0 << QList<double>{0, 9.9} << false;
    QTest::newRow("start unknown, missing past the grace")
        << true << true << false << true << -1.0 << QList<double>{0, 10} << true;
    QTest::newRow("on the bus") << true << true << true << true << 3600.0 << QList<double>{0}
                                << false;
    // Lookups that cannot complete say nothing about the bus, so even an hour-old process is not
    // reported.
    QTest::newRow("opened an hour before, the bus not answering: nothing told")
        << true << true << true << false << 3600.0 << QList<double>{0, 30} << false;
    // Then nothing is on the bus, and the missing trust is what is shown.
    QTest::newRow("accessibility off")
        << false << true << false << true << 3600.0 << QList<double>{0} << false;
    QTest::newRow("not running") << true << false << false << true << 3600.0 << QList<double>{0}
                                 << false;
}

void tst_ChromiumAccessibilityBridge::aLookTellsABrowserOpenedBeforeAccessibility()
{
    QFETCH(bool, trusted);
    QFETCH(bool, running);
    QFETCH(bool, onBus);
    QFETCH(bool, busAnswers);
    QFETCH(double, startedBefore);
    QFETCH(QList<double>, looksAt);
    QFETCH(bool, unreadable);
    // Without trust, nothing is on the bus and the bridge does not report a restart.
    m_bed->host.trusted = trusted;
    const qint32 pid = onBus ? Testbed::browserPid : offBusPid;
    // Makes every lookup for this process fail with cannotComplete.
    if (!busAnswers)
        m_bed->host.lookupFailures.insert(pid, platform::AccessibilityError::cannotComplete);
    // Clears the default running entry, so only a row with running set has Chrome running.
    m_bed->workspace.running.clear();
    if (running)
        runAs(pid);
    if (startedBefore >= 0)
        m_started.insert(pid, start.addMSecs(-qint64(startedBefore * 1000)));
    testing::LogCapture log;
    bool told = false;
    // Only the last look's answer is compared; the earlier ones advance the bridge's grace
    // tracking.
    for (const double at : looksAt) {
        m_now = start.addMSecs(qint64(at * 1000));
        told = m_bridge->checkUnreadable();
    }
    QCOMPARE(told, unreadable);
    QCOMPARE(m_bridge->needsRestart(), unreadable);
    QCOMPARE(m_bridge->unreadableReason().has_value(), unreadable);
    QCOMPARE(log.messages(permissionsLog).size(), unreadable ? 1 : 0);
    if (!unreadable)
        return;
    // Reopened with accessibility on, the new process joins the bus.
    runAs(Testbed::browserPid);
    QVERIFY(!m_bridge->checkUnreadable());
    QCOMPARE(m_bridge->unreadableReason(), std::nullopt);
}

// Runs the test class without a GUI application.
QTEST_GUILESS_MAIN(tst_ChromiumAccessibilityBridge)
#include "tst_ChromiumAccessibilityBridge.moc"
