#include <QRegularExpression>
#include <QTest>

#include "AccessibilityTestbed.h"
#include "FakeKeystrokeSending.h"
#include "ManualScheduler.h"
#include "browsers/AXURLReader.h"
#include "browsers/FirefoxBridge.h"
#include "engine/DomainMatching.h"
#include "ui/TranslationLoader.h"

using fennimar::AutomationStatus;
using halvex::FirefoxBridge;
using Sent = testing::FakeKeystrokeSending::Sent;
using Testbed = testing::AccessibilityTestbed;

namespace {
const QDateTime start(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
const QString page = QStringLiteral("https://example.com/page");
const QString next = QStringLiteral("https://example.com/next");
enum Action { goingBack, closingTab };

// Every answer here is due by the time it is read.
template <class T> T ready(const QFuture<T> &future)
{
    if (!future.isFinished())
        qFatal("answer not ready");
    return future.result();
}
} // namespace

class tst_FirefoxBridge : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_texts.load(QStringLiteral("en"))); }
    void init();
    void automationStatusIsNeverDenied_data();
    void automationStatusIsNeverDenied();
    void notRunningTouchesNothing();
    void fetchWithoutTrustIsDenied();
    void fetchParsesWhatTheTreeShows_data();
    void fetchParsesWhatTheTreeShows();
    void readsAreCachedForOneSecond_data();
    void readsAreCachedForOneSecond();
    void keystrokeWaitsForTheActivation_data();
    void keystrokeWaitsForTheActivation();
    void stepBackAnswersOnceThePageMovedOn_data();
    void stepBackAnswersOnceThePageMovedOn();
    void aWindowWithoutTabsStepsByWhatWasSeenOfIt_data();
    void aWindowWithoutTabsStepsByWhatWasSeenOfIt();
    void aPageReadTwoWaysIsNoStep_data();
    void aPageReadTwoWaysIsNoStep();
    void refusedKeystroke_data();
    void refusedKeystroke();
    void closingTheLastTabKeepsTheWindow_data();
    void closingTheLastTabKeepsTheWindow();
    void bridgeGoneBeforeTheActivation();
    void requestAccessAsksForTrust_data();
    void requestAccessAsksForTrust();
    void aLookTellsWhyItCannotBeRead_data();
    void aLookTellsWhyItCannotBeRead();
    void stepsInThePaneOfItsPage_data();
    void stepsInThePaneOfItsPage();

private:
    void showPage(const QString &url)
    {
        m_bed->showWindow({QStringLiteral("AXWindow"),
                           QStringLiteral("  AXButton|id=back-button|name=back"),
                           QStringLiteral("  AXWebArea|urlText=") + url});
    }
    // A strip of these tabs, each with its close button "/close-<tab>", over
    // the page in front (without an address where `url` is empty), whose
    // document is "/page-<tab>" of the last tab, or of `shownBy`. Where
    // `inFront` is named, the strip is laid out as Firefox's vertical tabs
    // show it: in the sidebar, after a card with a close button of its own,
    // and only the tab in front shows its close button.
    void showTabs(const QStringList &tabs, const QString &url, const QString &inFront = {},
                  QString shownBy = {})
    {
        const bool vertical = !inFront.isEmpty();
        QStringList lines{QStringLiteral("AXWindow"),
                          QStringLiteral("  AXButton|id=back-button|name=back")};
        if (vertical)
            lines << "  AXGroup|name=sidebar"
                  << "    AXTabGroup|name=strip"
                  << "      AXGroup|name=card"
                  << "        AXButton|name=card-close";
        else
            lines << QStringLiteral("  AXTabGroup|name=strip");
        const QString indent(vertical ? 6 : 4, u' ');
        QList<platform::AccessibleElement> elements;
        for (const QString &tab : tabs) {
            lines << indent + "AXRadioButton|name=" + tab;
            if (!vertical || tab == inFront)
                lines << indent + "  AXButton|name=close-" + tab;
            elements << platform::AccessibleElement{QStringLiteral("fake"), '/' + tab};
        }
        if (vertical)
            lines << indent + "AXButton|name=new-tab";
        if (shownBy.isEmpty())
            shownBy = tabs.value(tabs.size() - 1);
        const QString page = "  AXWebArea|name=page-" + shownBy;
        m_bed->showWindow(lines << (url.isEmpty() ? page : page + "|urlText=" + url));
        m_bed->host.setAttribute({QStringLiteral("fake"), QStringLiteral("/strip")},
                                 QString::fromLatin1(platform::ax::tabs), elements);
    }
    // A split view: a tab for each page given, the pages side by side, the
    // window naming the one in front ("left" or "right").
    void showPanes(const QString &left, const QString &right, const QString &front)
    {
        QStringList lines{"AXWindow", "  AXButton|id=back-button|name=back",
                          "  AXTabGroup|name=strip"};
        QStringList pages;
        QList<platform::AccessibleElement> tabs;
        for (const auto &[pane, url] :
             {std::pair(QStringLiteral("left"), left), std::pair(QStringLiteral("right"), right)}) {
            if (url.isEmpty())
                continue;
            lines << "    AXRadioButton|name=tab-" + pane;
            pages << "  AXWebArea|urlText=" + url + "|name=" + pane;
            tabs << platform::AccessibleElement{QStringLiteral("fake"), "/tab-" + pane};
        }
        const platform::AccessibleElement window = m_bed->showWindow(lines + pages);
        m_bed->host.setAttribute({QStringLiteral("fake"), QStringLiteral("/strip")},
                                 QString::fromLatin1(platform::ax::tabs), tabs);
        m_bed->host.setAttribute(window, QString::fromLatin1(platform::ax::embeddedDocument),
                                 platform::AccessibleElement{QStringLiteral("fake"), '/' + front});
    }
    // Two tabs, the one in front with a page whose address cannot be read
    // yet (still loading, or loaded out of sight).
    void showLoading() { showTabs({QStringLiteral("other"), QStringLiteral("blocked")}, {}); }
    // The tab in front of two, and what the browser shows once it acts.
    void showTwoTabs() { showTabs({QStringLiteral("other"), QStringLiteral("blocked")}, page); }
    void browserActs(Action action)
    {
        if (action == goingBack)
            showTabs({QStringLiteral("other"), QStringLiteral("blocked")}, next);
        else
            showTabs({QStringLiteral("other")}, next);
    }
    QStringList presses() const { return m_bed->host.calls.filter(QStringLiteral("perform ")); }
    QString fetched()
    {
        const halvex::URLReadResult result = ready(m_bridge->fetchURL());
        if (!result)
            qFatal("fetch failed");
        return result.value() ? result.value()->toString() : QString();
    }
    QFuture<bool> act(Action action)
    {
        return action == goingBack ? m_bridge->goBack() : m_bridge->closeTab();
    }

    halvex::TranslationLoader m_texts;
    std::unique_ptr<Testbed> m_bed;
    std::unique_ptr<testing::FakeKeystrokeSending> m_keys;
    std::unique_ptr<testing::ManualScheduler> m_scheduler;
    std::unique_ptr<halvex::AXURLReader> m_reader;
    std::unique_ptr<FirefoxBridge> m_bridge;
    QDateTime m_now;
    // When the browser started: with the bridge, unless a test says before.
    QDateTime m_browserStarted;
};

void tst_FirefoxBridge::init()
{
    m_bridge.reset();
    m_bed = std::make_unique<Testbed>();
    m_keys = std::make_unique<testing::FakeKeystrokeSending>();
    m_scheduler = std::make_unique<testing::ManualScheduler>();
    m_reader = std::make_unique<halvex::AXURLReader>(m_bed->host, m_bed->probe, m_bed->workspace);
    m_now = start;
    m_browserStarted = start;
    halvex::AccessibilityBridgeServices services{
        &m_bed->workspace,       m_keys.get(),   &m_bed->host,
        &m_bed->probe,           m_reader.get(), m_scheduler.get(),
        [this] { return m_now; }};
    services.processStartTime = [this](qint32) { return std::optional(m_browserStarted); };
    m_bridge = std::make_unique<FirefoxBridge>(services);
}

void tst_FirefoxBridge::automationStatusIsNeverDenied_data()
{
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("prompted");
    QTest::addColumn<bool>("liveCallAnswers");
    QTest::addColumn<AutomationStatus>("expected");
    QTest::newRow("trusted") << true << false << true << AutomationStatus::granted;
    QTest::newRow("never asked") << false << false << true << AutomationStatus::notDetermined;
    QTest::newRow("asked, live call fails")
        << false << true << false << AutomationStatus::notDetermined;
}

void tst_FirefoxBridge::automationStatusIsNeverDenied()
{
    QFETCH(bool, switchOn);
    QFETCH(bool, prompted);
    QFETCH(bool, liveCallAnswers);
    QFETCH(AutomationStatus, expected);
    m_bed->host.trusted = switchOn;
    if (prompted)
        m_bed->defaults.setValue(QString::fromLatin1(fennimar::AccessibilityProbe::promptedKey),
                                 true);
    if (!liveCallAnswers)
        m_bed->host.reference = 999; // no tree there
    QCOMPARE(m_bridge->automationStatus(), expected);
}

void tst_FirefoxBridge::notRunningTouchesNothing()
{
    m_bed->workspace.running.clear();
    showPage(page);
    QCOMPARE(fetched(), QString());
    QCOMPARE(ready(m_bridge->goBack()), false);
    QCOMPARE(ready(m_bridge->closeTab()), false);
    QVERIFY(m_bed->workspace.activateRequests.isEmpty());
    QCOMPARE(m_scheduler->pendingCount(), 0);
    QCOMPARE(m_bed->browserLookups(), 0);
}

void tst_FirefoxBridge::fetchWithoutTrustIsDenied()
{
    m_bed->host.trusted = false;
    showPage(page);
    const halvex::URLReadResult result = ready(m_bridge->fetchURL());
    QVERIFY(!result);
    QCOMPARE(result.error(), halvex::ProbeError::accessibilityDenied());
    QCOMPARE(m_bed->browserLookups(), 0);
}

void tst_FirefoxBridge::fetchParsesWhatTheTreeShows_data()
{
    QTest::addColumn<QString>("shown"); // empty: no window
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("blocked"); // by the rule "example.com/page"
    QTest::newRow("page address") << page << true << true;
    QTest::newRow("local file") << "file:///tmp/page.html" << true << false;
    // A page shown by way of another address is read for the page it shows.
    QTest::newRow("reader view")
        << "about:reader?url=https%3A%2F%2Fwww.example.com%2Fpage%3Fq%3D1%2526r" << true << true;
    QTest::newRow("reader view of another page of the site")
        << "about:reader?url=https%3A%2F%2Fexample.com%2Fnext" << true << false;
    QTest::newRow("page source") << "view-source:https://example.com/page#top" << true << true;
    // Firefox's own page for the view, not the page in it.
    QTest::newRow("page source of a reader view")
        << "view-source:about:reader?url=https%3A%2F%2Fexample.com%2Fpage" << true << false;
    QTest::newRow("page source of a local file")
        << "view-source:file:///srv/example.com/page" << true << false;
    QTest::newRow("reader view of a local file")
        << "about:reader?url=file%3A%2F%2F%2Fsrv%2Fexample.com%2Fpage" << true << false;
    QTest::newRow("data page") << "data:text/html,https://example.com/page" << true << false;
    QTest::newRow("about page") << "about:example.com/page" << true << false;
    // Characters browsers leave unescaped must not hide the page.
    // ("|" too, which the test tree cannot carry: the script bridges test it.)
    QTest::newRow("query with \" { } ^ `")
        << "https://www.example.com/page?q=b\"c{d}^e`f" << true << true;
    QTest::newRow("stray % in the query") << "https://example.com/page?off=100%" << true << true;
    QTest::newRow("stray % in the path") << "https://example.com/page/100%/x" << true << true;
    QTest::newRow("text that is no URL") << "http://exa mple.com/%zz" << false << false;
    QTest::newRow("no scheme") << "example.com/page" << false << false;
    QTest::newRow("nothing shown") << "" << false << false;
}

void tst_FirefoxBridge::fetchParsesWhatTheTreeShows()
{
    QFETCH(QString, shown);
    QFETCH(bool, read);
    if (!shown.isEmpty())
        showPage(shown);
    const halvex::URLReadResult result = ready(m_bridge->fetchURL());
    QVERIFY(result);
    QCOMPARE(result.value().has_value(), read);
    const QUrl url = result.value().value_or(QUrl());
    QTEST(halvex::matchesDomains(url, {QStringLiteral("example.com/page")}), "blocked");
}

void tst_FirefoxBridge::readsAreCachedForOneSecond_data()
{
    QTest::addColumn<bool>("pageShown");
    QTest::addColumn<qint64>("msLater");
    QTest::addColumn<bool>("cached");
    QTest::newRow("half a second later") << true << qint64(500) << true;
    QTest::newRow("just under a second") << true << qint64(999) << true;
    QTest::newRow("a second later") << true << qint64(1000) << false;
    QTest::newRow("one and a half seconds later") << true << qint64(1500) << false;
    QTest::newRow("finding nothing is cached too") << false << qint64(500) << true;
    QTest::newRow("clock set back") << true << qint64(-30000) << false;
}

void tst_FirefoxBridge::readsAreCachedForOneSecond()
{
    QFETCH(bool, pageShown);
    QFETCH(qint64, msLater);
    QFETCH(bool, cached);
    if (pageShown)
        showPage(page);
    const QString first = fetched();
    showPage(next);
    m_now = start.addMSecs(msLater);
    QCOMPARE(fetched(), cached ? first : next);
    QCOMPARE(m_bed->browserLookups(), cached ? 1 : 2);
}

void tst_FirefoxBridge::keystrokeWaitsForTheActivation_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("atOnce");      // the window manager acts on the request at once
    QTest::addColumn<double>("announced"); // seconds later; negative: never
    QTest::addColumn<int>("keyCode");      // 0: nothing may be sent
    QTest::newRow("goBack: Command+[, in front at once")
        << goingBack << true << -1.0 << int(platform::keycode::leftBracket);
    QTest::newRow("closeTab: Command+W, once announced")
        << closingTab << false << 0.5 << int(platform::keycode::w);
    QTest::newRow("goBack: in front unannounced, at the time-out")
        << goingBack << false << -1.0 << int(platform::keycode::leftBracket);
    // The keys would go to whatever window has the focus.
    QTest::newRow("goBack: never in front, nothing sent") << goingBack << false << -1.0 << 0;
}

void tst_FirefoxBridge::keystrokeWaitsForTheActivation()
{
    QFETCH(Action, action);
    QFETCH(bool, atOnce);
    QFETCH(double, announced);
    QFETCH(int, keyCode);
    showTwoTabs();
    QCOMPARE(fetched(), page);
    m_bed->workspace.activatesAtOnce = atOnce;
    const platform::RunningApplication browser{Testbed::firefox, Testbed::browserPid};
    QFuture<bool> done = act(action);
    QCOMPARE(m_bed->workspace.activateRequests, QList<platform::RunningApplication>{browser});
    const double sentAt = atOnce           ? 0
                          : announced >= 0 ? announced
                                           : FirefoxBridge::activationTimeout;
    if (sentAt > 0) {
        // Another application coming to the front is no news.
        m_bed->workspace.announceActivation({QStringLiteral("org.example.Other"), 7});
        m_scheduler->advance(sentAt - 0.01);
        QVERIFY(m_keys->sent.isEmpty());
        if (announced >= 0)
            m_bed->workspace.bringToFront(browser);
        else if (keyCode != 0)
            m_bed->workspace.setFrontmostSilently(browser);
        m_scheduler->advance(0.01);
    }
    if (keyCode == 0) {
        QVERIFY(m_keys->sent.isEmpty());
        m_scheduler->advance(FirefoxBridge::pollInterval);
        QVERIFY(!ready(done));
        return;
    }
    QCOMPARE(m_keys->sent, (QList<Sent>{{quint16(keyCode), Testbed::browserPid}}));
    browserActs(action);
    m_scheduler->advance(FirefoxBridge::pollInterval);
    QVERIFY(ready(done));
    // Sent is enough: no button press besides.
    QVERIFY(presses().isEmpty());
    // The cache is gone: the next read, well within a second, reads afresh.
    showPage(next);
    m_now = start.addMSecs(300);
    QCOMPARE(fetched(), next);
}

void tst_FirefoxBridge::stepBackAnswersOnceThePageMovedOn_data()
{
    QTest::addColumn<bool>("greyedOut");      // the back button: nothing to go back to
    QTest::addColumn<bool>("loading");        // the tab shows a page with no address yet
    QTest::addColumn<double>("movesOnAfter"); // seconds; negative: never
    QTest::addColumn<bool>("closeFollows");   // a tab close afterwards sends its keystroke
    // The close that follows a step not seen to land puts the window out of
    // sight instead, and that is done.
    QTest::addColumn<bool>("givesWay");
    QTest::newRow("the page before shows") << false << false << 0.3 << true << false;
    QTest::newRow("no address while the page before loads, then it shows")
        << false << true << 0.5 << true << false;
    QTest::newRow("the page stays: not done, and the window gives way with no tab closed")
        << false << false << -1.0 << false << true;
    QTest::newRow("no address until the time-out: not done, and the window gives way")
        << false << true << -1.0 << false << true;
    QTest::newRow("nothing to go back to: nothing sent, and the tab may close")
        << true << false << -1.0 << true << false;
}

void tst_FirefoxBridge::stepBackAnswersOnceThePageMovedOn()
{
    QFETCH(bool, greyedOut);
    QFETCH(bool, loading);
    QFETCH(double, movesOnAfter);
    QFETCH(bool, closeFollows);
    QFETCH(bool, givesWay);
    const auto show = [&](const QString &url) {
        showTabs({QStringLiteral("other"), QStringLiteral("blocked")}, url);
    };
    show(page);
    if (greyedOut)
        m_bed->host.setAttribute({QStringLiteral("fake"), QStringLiteral("/back")},
                                 QString::fromLatin1(platform::ax::enabled), false);
    QFuture<bool> done = m_bridge->goBack();
    const bool moved = !greyedOut && movesOnAfter >= 0;
    if (greyedOut) {
        // At once: no step is waited for.
        QVERIFY(done.isFinished());
        QCOMPARE(done.result(), false);
        QVERIFY(m_keys->sent.isEmpty());
    } else {
        if (loading)
            show({});
        if (moved) {
            m_scheduler->advance(movesOnAfter - FirefoxBridge::pollInterval);
            QVERIFY(!done.isFinished());
            show(next);
        }
        // Meanwhile a read finds no page: neither what passes nor the page
        // being left is a visit.
        m_now = start.addSecs(10);
        QCOMPARE(fetched(), QString());
        m_scheduler->advance(moved ? FirefoxBridge::pollInterval : FirefoxBridge::stepTimeout);
        QCOMPARE(ready(done), moved);
    }
    // Right after a step that landed, a look sees where, though the tree
    // were taken down again meanwhile.
    if (moved)
        show({});
    QCOMPARE(fetched(), moved ? next : loading ? QString() : page);
    // A step that did not show may land yet: a close behind it would take
    // the page it went back to.
    if (moved)
        show(next);
    m_keys->sent.clear();
    QFuture<bool> closed = m_bridge->closeTab();
    const QList<Sent> closing{{platform::keycode::w, Testbed::browserPid}};
    QCOMPARE(m_keys->sent, closeFollows ? closing : QList<Sent>());
    const platform::ApplicationWindow window{{Testbed::firefox, Testbed::browserPid}, 0};
    if (!closeFollows) {
        m_scheduler->advance(FirefoxBridge::pollInterval);
        QCOMPARE(ready(closed), givesWay);
    }
    QCOMPARE(m_bed->workspace.hiddenWindows.contains(window), givesWay);
    QVERIFY(m_bed->workspace.closeRequests.isEmpty());
}

// A window without tabs shows no back button: what was read of it before
// tells whether a page came before the blocked one. One seen open on it has
// none and closes at once; one that was open before the bridge first looked
// at its browser may have one, and goes back before it closes. A step that
// does not show in time makes the window give way; it comes back once its
// title says the page before shows, or else is closed.
void tst_FirefoxBridge::aWindowWithoutTabsStepsByWhatWasSeenOfIt_data()
{
    // What was read of it before the step: "another page" (read on the page
    // before), "its opening" (open on its blocked page when first read), or
    // "open before" (open when the bridge first looked at the browser,
    // which started before it).
    QTest::addColumn<QString>("seen");
    QTest::addColumn<double>("landsAfter"); // the page before, seconds after Back; <0: never
    QTest::addColumn<double>("treeLags");   // its tree behind the window's new title, seconds
    QTest::addColumn<bool>("onlyWindow");   // the browser's only window
    QTest::addColumn<bool>("deafFromIcon"); // takes no keystroke once back from its icon
    QTest::addColumn<QString>("keys");      // sent: "back", "close", "new window"
    QTest::addColumn<bool>("givesWay");     // minimised for a while, the panel's close done
    QTest::addColumn<bool>("closed");       // otherwise in front on the page before
    QTest::newRow("a popup read on the page before, which shows at once: back")
        << "another page" << 0.3 << 0.0 << false << false << "back" << false << false;
    // Renamed at once, as a busy browser does before its tree follows.
    QTest::newRow("a popup read on the page before, renamed at once, read late: back")
        << "another page" << 0.3 << 1.2 << false << false << "back" << false << false;
    QTest::newRow("a popup read on the page before, which shows after 3 s: the popup stays")
        << "another page" << 3.0 << 0.0 << false << false << "back" << true << false;
    // Closed by the window manager: back from its icon, it may take no key.
    QTest::newRow("a popup whose page replaced itself: it gives way, then is closed")
        << "another page" << -1.0 << 0.0 << false << false << "back" << true << true;
    QTest::newRow("a popup with nothing read before its page: nothing sent, closed at once")
        << "its opening" << -1.0 << 0.0 << false << false << "close" << false << true;
    QTest::newRow("the browser's only window, with nothing before its page: a new window first")
        << "its opening" << -1.0 << 0.0 << true << false << "new window" << false << true;
    QTest::newRow("a window open before the bridge looked, first read on its page: back")
        << "open before" << 0.3 << 0.0 << true << false << "back" << false << false;
    QTest::newRow("a window open before the bridge looked, with nothing before: back, then closed")
        << "open before" << -1.0 << 0.0 << false << false << "back" << true << true;
    QTest::newRow("the same, the browser's only window: back, then closed behind a new one")
        << "open before" << -1.0 << 0.0 << true << false << "back new window" << true << true;
    QTest::newRow("the same, deaf once back from its icon: closed, the browser ends with it")
        << "open before" << -1.0 << 0.0 << true << true << "back new window" << true << true;
}

void tst_FirefoxBridge::aWindowWithoutTabsStepsByWhatWasSeenOfIt()
{
    QFETCH(QString, seen);
    QFETCH(double, landsAfter);
    QFETCH(double, treeLags);
    QFETCH(bool, onlyWindow);
    QFETCH(bool, deafFromIcon);
    QFETCH(QString, keys);
    QFETCH(bool, givesWay);
    QFETCH(bool, closed);
    const platform::RunningApplication firefox{Testbed::firefox, Testbed::browserPid};
    const platform::ApplicationWindow opener{firefox, 1}, popup{firefox, 2}, opened{firefox, 3};
    QList<platform::ApplicationWindow> &windows = m_bed->workspace.windows;
    // The page shows in the window, and names it.
    const auto show = [&](const QString &url) {
        m_bed->showWindow({QStringLiteral("AXWindow"), QStringLiteral("  AXToolbar"),
                           "  AXWebArea|urlText=" + url});
        m_bed->workspace.titles[popup.id] = url;
    };
    windows = onlyWindow ? QList{popup} : QList{opener, popup};
    m_bed->workspace.frontmost = firefox;
    m_bed->workspace.frontWindow = popup;
    if (seen == "open before")
        m_browserStarted = start.addSecs(-60);
    if (seen == "another page") {
        show(next);
        QCOMPARE(fetched(), next);
    }
    // The read that brought the panel.
    show(page);
    m_now = start.addSecs(2);
    QCOMPARE(fetched(), page);

    // The browser answers what reaches it as the time goes.
    double elapsed = 0;
    bool treeMoved = false;
    QStringList sent;
    bool hidden = false;
    const auto browserRuns = [&](const std::function<bool()> &done, double atMost) {
        for (const double end = elapsed + atMost; elapsed < end && !done();
             elapsed += FirefoxBridge::pollInterval) {
            hidden = hidden || m_bed->workspace.hiddenWindows.contains(popup);
            const bool deaf = deafFromIcon && hidden;
            for (const Sent &key : m_keys->sent.mid(sent.size())) {
                if (key.keyCode == platform::keycode::leftBracket)
                    sent << QStringLiteral("back");
                if (key.keyCode == platform::keycode::w) {
                    sent << QStringLiteral("close");
                    if (!deaf)
                        m_bed->workspace.closeWindow(popup);
                }
                if (key.keyCode == platform::keycode::n) {
                    sent << QStringLiteral("new window");
                    if (!deaf)
                        windows << opened;
                }
            }
            if (sent.contains(QStringLiteral("back")) && landsAfter >= 0 && elapsed >= landsAfter) {
                m_bed->workspace.titles[popup.id] = next;
                if (elapsed >= landsAfter + treeLags && !treeMoved) {
                    show(next);
                    treeMoved = true;
                }
            }
            m_scheduler->advance(FirefoxBridge::pollInterval);
        }
    };
    QFuture<bool> back = m_bridge->goBack();
    browserRuns([&] { return back.isFinished(); }, 4);
    QVERIFY(back.isFinished());
    const bool landedInTime = back.result();
    // The panel's close follows a step that did not land.
    QFuture<bool> close = landedInTime ? QtFuture::makeReadyFuture(true) : m_bridge->closeTab();
    browserRuns([&] { return close.isFinished(); }, 4);
    QVERIFY(close.isFinished());
    QVERIFY(close.result());
    const bool gaveWay = m_bed->workspace.hiddenWindows.contains(popup) &&
                         !m_bed->workspace.frontmostWindow().has_value();
    QCOMPARE(gaveWay, givesWay);
    // Ten seconds from the Back at most.
    browserRuns([] { return false; }, 10 - elapsed);

    QCOMPARE(sent.join(u' '), keys);
    // Back from its icon, its page has the focus before the close is sent.
    QCOMPARE(
        m_bed->host.calls.filter(QRegularExpression(QStringLiteral("^set .* AXFocused$"))).size(),
        givesWay && closed ? 1 : 0);
    QCOMPARE(m_bed->workspace.isOpen(popup), !closed);
    QCOMPARE(m_bed->workspace.closeRequests, (onlyWindow || givesWay) && closed
                                                 ? QList{popup}
                                                 : QList<platform::ApplicationWindow>{});
    if (!closed) {
        QCOMPARE(m_bed->workspace.frontmostWindow(), std::optional(popup));
        QVERIFY(!m_bed->workspace.hiddenWindows.contains(popup));
        m_now = start.addSecs(20);
        QCOMPARE(fetched(), next);
    }
    // The browser keeps a window where it takes the keystroke for one.
    QCOMPARE(m_bed->workspace.windowsOf(firefox).isEmpty(), deafFromIcon);
}

// A page whose tree is not built yet is read from the address field, which
// hides "http://" and a bare host's slash; built while the step waits, the
// same page read from itself is not the page before showing.
void tst_FirefoxBridge::aPageReadTwoWaysIsNoStep_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("thenShown");
    QTest::addColumn<bool>("landed");
    QTest::newRow("the same page over http") << "example.com/plain"
                                             << "http://example.com/plain" << false;
    QTest::newRow("the same site's root") << "example.com"
                                          << "http://example.com/" << false;
    QTest::newRow("the same page with its port") << "127.0.0.1:8080/blocked"
                                                 << "http://127.0.0.1:8080/blocked" << false;
    QTest::newRow("the page before") << "example.com/plain"
                                     << "http://example.com/before" << true;
}

void tst_FirefoxBridge::aPageReadTwoWaysIsNoStep()
{
    QFETCH(QString, field);
    QFETCH(QString, thenShown);
    QFETCH(bool, landed);
    m_bed->showWindow(
        {QStringLiteral("AXWindow"), QStringLiteral("  AXButton|id=back-button|name=back"),
         QStringLiteral("  AXTextField|value=") + field, QStringLiteral("  AXWebArea")});
    QFuture<bool> done = m_bridge->goBack();
    QVERIFY(!done.isFinished());
    showPage(thenShown);
    m_scheduler->advance(FirefoxBridge::stepTimeout);
    QCOMPARE(ready(done), landed);
}

void tst_FirefoxBridge::refusedKeystroke_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("buttonShown");
    QTest::addColumn<bool>("expected");
    QTest::newRow("back: the button is pressed") << goingBack << true << true << true;
    QTest::newRow("back: no button") << goingBack << true << false << false;
    QTest::newRow("back without trust: both refuse") << goingBack << false << true << false;
    QTest::newRow("close has no fallback") << closingTab << true << true << false;
}

void tst_FirefoxBridge::refusedKeystroke()
{
    QFETCH(Action, action);
    QFETCH(bool, trusted);
    QFETCH(bool, buttonShown);
    QFETCH(bool, expected);
    m_keys->accepts = false;
    m_bed->host.trusted = trusted;
    if (buttonShown)
        showTwoTabs();
    QFuture<bool> done = act(action);
    if (!presses().isEmpty())
        browserActs(action);
    m_scheduler->advance(FirefoxBridge::stepTimeout);
    QCOMPARE(ready(done), expected);
    QCOMPARE(m_keys->sent.size(), 1);
    QCOMPARE(presses(),
             expected ? QStringList{QStringLiteral("perform /back AXPress")} : QStringList());
}

void tst_FirefoxBridge::closingTheLastTabKeepsTheWindow_data()
{
    QTest::addColumn<QStringList>("tabs");    // empty: no strip is found
    QTest::addColumn<QString>("browserDoes"); // after the keystroke: "closes", "opens", nothing
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("pressed");
    QTest::addColumn<bool>("expected");
    const int w = platform::keycode::w;
    const int t = platform::keycode::t;
    const QStringList two{"other", "blocked"};
    QTest::newRow("one of several tabs: Command+W")
        << two << "closes" << QList<int>{w} << QStringList() << true;
    QTest::newRow("one of several tabs, still there: not done")
        << two << "" << QList<int>{w} << QStringList() << false;
    // The strip drops the tab before the tree drops its page.
    QTest::newRow("one of several tabs, its page gone after the tab: done then")
        << two << "closes, the page later" << QList<int>{w} << QStringList() << true;
    // Its page is the same address, in a tab of its own.
    QTest::newRow("one of several tabs, the same page in the tab that comes to the front: done")
        << QStringList{"other", "copy", "blocked"} << "closes, the copy shows" << QList<int>{w}
        << QStringList() << true;
    QTest::newRow("no strip to count: nothing closes")
        << QStringList() << "" << QList<int>() << QStringList() << false;
    QTest::newRow("the last tab: a new tab, then the old one closes out of sight")
        << QStringList{"blocked"} << "opens" << QList<int>{t}
        << QStringList{"perform /close-blocked AXPress"} << true;
    QTest::newRow("the last tab, and no new tab comes: nothing closes")
        << QStringList{"blocked"} << "" << QList<int>{t} << QStringList() << false;
    // Only the tab in front shows its close button.
    QTest::newRow(
        "the last tab of vertical tabs: a new tab, then the old one to the front and closed")
        << QStringList{"blocked"} << "opens vertically" << QList<int>{t}
        << QStringList{"perform /blocked AXPress", "perform /close-blocked AXPress"} << true;
}

void tst_FirefoxBridge::closingTheLastTabKeepsTheWindow()
{
    QFETCH(QStringList, tabs);
    QFETCH(QString, browserDoes);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, pressed);
    QFETCH(bool, expected);
    const bool vertical = browserDoes == "opens vertically";
    const QString blocked = QStringLiteral("blocked");
    if (tabs.isEmpty())
        showPage(page);
    else
        showTabs(tabs, page, vertical ? blocked : QString());
    const bool pageLater = browserDoes == "closes, the page later";
    const bool copy = browserDoes == "closes, the copy shows";
    QFuture<bool> done =
        pageLater || copy ? m_bridge->closeTabOf(QUrl(page)) : m_bridge->closeTab();
    if (browserDoes == "closes") {
        showTabs({QStringLiteral("other")}, next);
    } else if (copy) {
        showTabs({QStringLiteral("other"), QStringLiteral("copy")}, page);
    } else if (pageLater) {
        showTabs({QStringLiteral("other")}, page, {}, blocked);
        m_scheduler->advance(FirefoxBridge::pollInterval);
        QVERIFY(!done.isFinished());
        showTabs({QStringLiteral("other")}, next);
    } else if (browserDoes.startsWith("opens")) {
        QVERIFY(presses().isEmpty());
        const QStringList both{blocked, QStringLiteral("new")};
        showTabs(both, next, vertical ? QStringLiteral("new") : QString());
        m_scheduler->advance(FirefoxBridge::pollInterval);
        if (vertical) {
            QCOMPARE(presses(), pressed.mid(0, 1));
            showTabs(both, page, blocked);
            m_scheduler->advance(FirefoxBridge::pollInterval);
        }
        QCOMPARE(presses(), pressed);
        QVERIFY(!done.isFinished());
        showTabs({QStringLiteral("new")}, next);
    }
    m_scheduler->advance(FirefoxBridge::stepTimeout);
    QCOMPARE(ready(done), expected);
    QList<int> sent;
    for (const Sent &key : std::as_const(m_keys->sent))
        sent << key.keyCode;
    QCOMPARE(sent, keys);
    QCOMPARE(presses(), pressed);
}

void tst_FirefoxBridge::bridgeGoneBeforeTheActivation()
{
    m_bed->workspace.activatesAtOnce = false;
    QFuture<bool> done = m_bridge->goBack();
    m_bridge.reset();
    m_bed->workspace.bringToFront({Testbed::firefox, Testbed::browserPid});
    m_scheduler->advance(FirefoxBridge::activationTimeout);
    QCOMPARE(ready(done), false);
    QVERIFY(m_keys->sent.isEmpty());
}

void tst_FirefoxBridge::requestAccessAsksForTrust_data()
{
    QTest::addColumn<bool>("switchTurnsOn");
    QTest::addColumn<AutomationStatus>("expected");
    QTest::newRow("turned on") << true << AutomationStatus::granted;
    QTest::newRow("left off") << false << AutomationStatus::notDetermined;
}

void tst_FirefoxBridge::requestAccessAsksForTrust()
{
    QFETCH(bool, switchTurnsOn);
    QFETCH(AutomationStatus, expected);
    m_bed->host.trusted = false;
    m_bed->host.trustedAfterRequest = switchTurnsOn;
    QCOMPARE(ready(m_bridge->requestAccess()), expected);
    QCOMPARE(m_bed->host.trustRequests, 1);
    QCOMPARE(
        m_bed->defaults.boolValue(QString::fromLatin1(fennimar::AccessibilityProbe::promptedKey)),
        std::optional<bool>(true));
}

void tst_FirefoxBridge::aLookTellsWhyItCannotBeRead_data()
{
    QTest::addColumn<bool>("onBus");
    QTest::addColumn<bool>("profileOff");
    // Seconds before the first look; the bus that runs now started 60 s before it.
    QTest::addColumn<double>("startedBefore");
    QTest::addColumn<QList<double>>("looksAt");
    QTest::addColumn<QString>("reason"); // empty: readable
    const QString gone = QStringLiteral("Firefox was opened on an accessibility bus that is gone, "
                                        "so Halvex cannot read its pages. Quit Firefox and open "
                                        "it again.");
    QTest::newRow("on the bus") << true << false << 3600.0 << QList<double>{0} << QString();
    QTest::newRow("switched off in its profile: told at once, even just launched")
        << false << true << 1.0 << QList<double>{0}
        << "Firefox has its accessibility switched off (accessibility.force_disabled in "
           "about:config), so Halvex cannot read its pages. Set it to 0, then quit Firefox and "
           "open it again.";
    QTest::newRow("opened before the bus that runs now: told at once")
        << false << false << 3600.0 << QList<double>{0} << gone;
    // It joins once accessibility comes on: only the time it is found
    // missing counts, however long it has run.
    QTest::newRow("opened on this bus, why unknown, within the grace")
        << false << false << 30.0 << QList<double>{0, 9.9} << QString();
    QTest::newRow("opened on this bus, why unknown, missing past the grace")
        << false << false << 30.0 << QList<double>{0, 10}
        << "Firefox is not on the accessibility bus, so Halvex cannot read its pages. Quit "
           "Firefox and open it again.";
}

void tst_FirefoxBridge::aLookTellsWhyItCannotBeRead()
{
    QFETCH(bool, onBus);
    QFETCH(bool, profileOff);
    QFETCH(double, startedBefore);
    QFETCH(QList<double>, looksAt);
    QFETCH(QString, reason);
    constexpr qint32 offBusPid = 77;
    constexpr qint32 keeperPid = 5;
    const qint32 pid = onBus ? Testbed::browserPid : offBusPid;
    m_bed->workspace.running = {{Testbed::firefox, pid}};
    m_bed->host.busKeeper = keeperPid;
    const QHash<qint32, QDateTime> started{{pid, start.addMSecs(-qint64(startedBefore * 1000))},
                                           {keeperPid, start.addSecs(-60)}};
    halvex::AccessibilityBridgeServices services{
        &m_bed->workspace,       m_keys.get(),   &m_bed->host,
        &m_bed->probe,           m_reader.get(), m_scheduler.get(),
        [this] { return m_now; }};
    services.processStartTime = [&](qint32 process) -> std::optional<QDateTime> {
        return started.contains(process) ? std::optional(started.value(process)) : std::nullopt;
    };
    services.profileSwitchesAccessibilityOff = [&](qint32 process) {
        return profileOff && process == pid;
    };
    FirefoxBridge bridge(services);
    bool told = false;
    for (const double at : looksAt) {
        m_now = start.addMSecs(qint64(at * 1000));
        told = bridge.checkUnreadable();
    }
    QCOMPARE(told, !reason.isEmpty());
    QCOMPARE(bridge.unreadableReason().value_or(QString()), reason);
}

void tst_FirefoxBridge::stepsInThePaneOfItsPage_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("target"); // the page stepped from
    QTest::addColumn<bool>("paneComes"); // its pane comes to the front once its page has the focus
    QTest::addColumn<QStringList>("focused");
    QTest::addColumn<int>("key"); // 0: none sent
    QTest::addColumn<bool>("expected");
    const QStringList left{QStringLiteral("set /left AXFocused")};
    const int back = platform::keycode::leftBracket;
    QTest::newRow("back: the pane behind to the front first, then the keystroke")
        << goingBack << page << true << left << back << true;
    QTest::newRow("back: the pane never comes to the front, nothing sent")
        << goingBack << page << false << left << 0 << false;
    QTest::newRow("back: the page shows no more, nothing to leave")
        << goingBack << QStringLiteral("https://example.com/gone") << true << QStringList() << 0
        << true;
    QTest::newRow("close: the pane behind to the front first, then Command+W")
        << closingTab << page << true << left << int(platform::keycode::w) << true;
}

void tst_FirefoxBridge::stepsInThePaneOfItsPage()
{
    QFETCH(Action, action);
    QFETCH(QString, target);
    QFETCH(bool, paneComes);
    QFETCH(QStringList, focused);
    QFETCH(int, key);
    QFETCH(bool, expected);
    const QString other = QStringLiteral("https://example.org/beside");
    showPanes(page, other, QStringLiteral("right"));
    QCOMPARE(ready(m_bridge->fetchShownURLs()).value(), (QList<QUrl>{QUrl(other), QUrl(page)}));
    QFuture<bool> done = action == goingBack ? m_bridge->goBackFrom(QUrl(target))
                                             : m_bridge->closeTabOf(QUrl(target));
    // Nothing reaches the pane in front meanwhile.
    QVERIFY(m_keys->sent.isEmpty());
    if (paneComes)
        showPanes(page, other, QStringLiteral("left"));
    m_scheduler->advance(FirefoxBridge::pollInterval);
    // The browser goes back in the pane, or closes its tab.
    if (!m_keys->sent.isEmpty())
        showPanes(action == goingBack ? next : QString(), other, QStringLiteral("left"));
    m_scheduler->advance(FirefoxBridge::stepTimeout);
    QCOMPARE(ready(done), expected);
    QCOMPARE(m_bed->host.calls.filter(QRegularExpression(QStringLiteral(" AXFocused$"))), focused);
    const QList<Sent> sent{{quint16(key), Testbed::browserPid}};
    QCOMPARE(m_keys->sent, key ? sent : QList<Sent>());
    // The pane beside was not touched; where a step landed, a look sees it.
    if (expected && key)
        QVERIFY(ready(m_bridge->fetchShownURLs()).value().contains(QUrl(other)));
}

QTEST_GUILESS_MAIN(tst_FirefoxBridge)
#include "tst_FirefoxBridge.moc"
