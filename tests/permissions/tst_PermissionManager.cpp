/*
 * Tests PermissionManager over fakes: accessibility trust given as two lambdas, an automation
 * probe over fake running applications and permission checks, defaults in a temporary file, a
 * scheduler the test advances, and a settings launcher that only records. Tests call refresh() by
 * hand or advance the scheduler, then read snapshot() and count snapshotChanged signals. The
 * Fixture counts trust checks, which tests use as the count of snapshots built, and records each
 * trust request and each command started.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "FakeAutomationChecking.h"
#include "FakeBrowserProbe.h"
#include "FakeRunningApplications.h"
#include "LogCapture.h"
#include "ManualScheduler.h"
#include "browsers/LinuxProbeTable.h"
#include "kit/AutomationProbe.h"
#include "permissions/PermissionManager.h"
#include "platform/DesktopEntryIndex.h"

using fennimar::AutomationStatus;
using halvex::BrowserAccessKind;
using halvex::PermissionManager;
using halvex::PermissionSnapshot;
using halvex::PermissionStatus;
using halvex::UnreadableCause;

using StatusMap = QMap<QString, AutomationStatus>;

namespace {

// Bundle ids used as keys in the browser lists, status maps and probe tables.
const QString chrome = QStringLiteral("com.google.Chrome");
const QString safari = QStringLiteral("com.apple.Safari");

// A manager over fake probes, defaults in a temporary file, a scheduler the
// test advances and a desktop whose installed settings programs it lists.
struct Fixture {
    QTemporaryDir dir;
    // dir is declared first, so the temporary directory exists when the defaults file path inside
    // it is taken.
    platform::UserDefaults defaults{dir.filePath(QStringLiteral("defaults.ini"))};
    testing::FakeRunningApplications running;
    testing::FakeAutomationChecking checking;
    // Built over running and checking, which are declared before it and so already exist.
    fennimar::AutomationProbe automation{running, checking};
    testing::ManualScheduler scheduler;
    // Read by the trust check; the request sets it to true.
    bool trusted = false;
    int trustChecks = 0;
    QStringList events; // trust requests, with the requested flag seen then
    QStringList installedSettings;
    QStringList started;
    // Declared last, so it is destroyed before the fakes it is built over.
    std::unique_ptr<PermissionManager> manager;

    explicit Fixture(QStringList browsers = {})
    {
        // The first lambda checks trust, the second requests it.
        PermissionManager::AccessibilityTrust trust{
            [this] {
                ++trustChecks;
                return trusted;
            },
            [this] {
                // Reads the manager's snapshot from inside the request, so the event shows whether
                // the request flag was already set when the desktop was asked.
                events << QStringLiteral("request, requested=%1")
                              .arg(manager->snapshot().isAccessibilityRequested);
                // Every request is answered by granting trust.
                return trusted = true;
            }};
        // The lookup gives a path under /usr/bin only for names in installedSettings and an empty
        // string otherwise; the launcher records path and arguments and reports success.
        platform::DesktopSettings settings(
            {QStringLiteral("GNOME")},
            [this](const QString &name) {
                return installedSettings.contains(name) ? u"/usr/bin/" + name : QString();
            },
            [this](const QString &path, const QStringList &arguments) {
                started = QStringList{path} + arguments;
                return true;
            });
        manager =
            std::make_unique<PermissionManager>(std::move(trust), automation, std::move(browsers),
                                                defaults, std::move(settings), scheduler);
    }
};

} // namespace

class tst_PermissionManager : public QObject {
    Q_OBJECT
private slots:
    void snapshotFromTheProbes_data();
    void snapshotFromTheProbes();
    void publishesOnlyWhatChanged();
    void listsTheBrowsersThatCannotBeRead();
    void requestAccessibilityRecordsTheRequestFirst();
    void monitorsOnlyWhileAsked_data();
    void monitorsOnlyWhileAsked();
    void automationBrowsersFollowTheBridges();
    void opensTheDesktopsSettings_data();
    void opensTheDesktopsSettings();
};

void tst_PermissionManager::snapshotFromTheProbes_data()
{
    QTest::addColumn<QStringList>("browsers");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<StatusMap>("expected");
    // Without browsers the automation map stays empty and only accessibility is read.
    QTest::newRow("no browsers: accessibility alone")
        << QStringList{} << true << true << StatusMap{};
    // Chrome runs and was refused; Safari does not run and was never asked.
    QTest::newRow("running and not running")
        << QStringList{chrome, safari} << false << false
        << StatusMap{{chrome, AutomationStatus::denied}, {safari, AutomationStatus::notDetermined}};
}

void tst_PermissionManager::snapshotFromTheProbes()
{
    QFETCH(QStringList, browsers);
    QFETCH(bool, trusted);
    QFETCH(bool, requested);
    QFETCH(StatusMap, expected);
    Fixture f(browsers);
    // chrome runs with pid 41; safari is never added, so it does not run.
    f.running.add(chrome, 41);
    f.checking.code = -1743; // not permitted
    f.trusted = trusted;
    // The requested flag comes from the defaults key, not from a call.
    if (requested)
        f.defaults.setValue(PermissionManager::accessibilityRequestedKey, true);

    // Nothing is probed until the first refresh.
    QCOMPARE(f.manager->snapshot(), PermissionSnapshot::empty());
    QCOMPARE(f.trustChecks, 0);

    f.manager->refresh();
    const PermissionSnapshot &snapshot = f.manager->snapshot();
    QCOMPARE(snapshot.automationStatus, expected);
    QCOMPARE(snapshot.isAccessibilityTrusted, trusted);
    QCOMPARE(snapshot.isAccessibilityRequested, requested);
    // The periodic refresh must never prompt, and asks about any event.
    for (const auto &query : f.checking.queries) {
        QVERIFY(!query.askUserIfNeeded);
        QCOMPARE(query.eventClass, fennimar::AutomationProbe::anyEvent);
        QCOMPARE(query.eventID, fennimar::AutomationProbe::anyEvent);
    }
}

void tst_PermissionManager::publishesOnlyWhatChanged()
{
    Fixture f({chrome});
    f.running.add(chrome, 41);
    QSignalSpy published(f.manager.get(), &PermissionManager::snapshotChanged);

    f.manager->refresh();
    f.manager->refresh();
    // The second refresh gives the same snapshot, so only one signal is sent.
    QCOMPARE(published.size(), 1);

    // The browser quits: its remembered grant stands, so nothing changes.
    f.running.setApplications({});
    f.manager->refresh();
    QCOMPARE(published.size(), 1);
    // Still granted after the browser quit.
    QCOMPARE(f.manager->snapshot().automationStatus.value(chrome), AutomationStatus::granted);

    f.trusted = true;
    f.manager->refresh();
    QCOMPARE(published.size(), 2);
    // The signal carries the snapshot the manager now holds.
    QCOMPARE(published.last().first().value<PermissionSnapshot>(), f.manager->snapshot());
}

// Looked at only while accessibility is on; in a fixed order whatever the
// table's, and published when the list or a browser's cause changes. While
// it is off, the browsers that run are listed instead.
void tst_PermissionManager::listsTheBrowsersThatCannotBeRead()
{
    Fixture f;
    const QString firefox = QStringLiteral("org.mozilla.firefox");
    auto chromeProbe =
        std::make_shared<testing::FakeBrowserProbe>(chrome, BrowserAccessKind::accessibility);
    auto firefoxProbe =
        std::make_shared<testing::FakeBrowserProbe>(firefox, BrowserAccessKind::accessibility);
    // Listed firefox first; the results below still put chrome first.
    const halvex::BrowserProbeTable probes{{firefox, firefoxProbe}, {chrome, chromeProbe}};
    f.manager->followReadability(probes);
    chromeProbe->unreadable = firefoxProbe->unreadable = true;
    chromeProbe->running = firefoxProbe->running = true;
    QSignalSpy published(f.manager.get(), &PermissionManager::snapshotChanged);

    f.manager->refresh();
    // While trust is off, readability is not probed at all, and the running browsers are listed
    // instead.
    QCOMPARE(f.manager->snapshot().unreadableBrowsers.keys(), QStringList());
    QCOMPARE(f.manager->snapshot().runningBrowsers, (QStringList{chrome, firefox}));
    QCOMPARE(chromeProbe->unreadableChecks, 0);

    f.trusted = true;
    f.manager->refresh();
    f.manager->refresh();
    QCOMPARE(f.manager->snapshot().unreadableBrowsers.keys(), (QStringList{chrome, firefox}));
    QCOMPARE(f.manager->snapshot().runningBrowsers, QStringList());
    // Two publications: the first refresh and the trust change; the repeated refresh adds none.
    QCOMPARE(published.size(), 2);

    // Reopened, Chrome can be read.
    chromeProbe->unreadable = false;
    f.manager->refresh();
    QCOMPARE(f.manager->snapshot().unreadableBrowsers.keys(), QStringList{firefox});
    // The list shrinking is one more publication.
    QCOMPARE(published.size(), 3);
    QVERIFY(!f.manager->snapshot().isUnreadable(chrome));

    // Reopened with its accessibility switched off: still unread, for another cause.
    firefoxProbe->cause = UnreadableCause::accessibilitySwitchedOff;
    f.manager->refresh();
    QCOMPARE(f.manager->snapshot().unreadableBrowsers.value(firefox),
             UnreadableCause::accessibilitySwitchedOff);
    // The same browser with a different cause is published again.
    QCOMPARE(published.size(), 4);
}

void tst_PermissionManager::requestAccessibilityRecordsTheRequestFirst()
{
    Fixture f;
    f.manager->refresh();
    QSignalSpy published(f.manager.get(), &PermissionManager::snapshotChanged);
    // Neither trusted nor requested yet: unchecked.
    QCOMPARE(f.manager->snapshot().accessibilityDisplayStatus(), PermissionStatus::unchecked);

    f.manager->requestAccessibility();
    // The request alone is published before the desktop is asked, then its answer.
    QCOMPARE(f.events, QStringList{"request, requested=1"});
    QVERIFY(f.defaults.boolValue(PermissionManager::accessibilityRequestedKey, false));
    // Two publications: the recorded request, then the granted trust.
    QCOMPARE(published.size(), 2);
    // Requested but not yet trusted shows as denied.
    QCOMPARE(published.first().first().value<PermissionSnapshot>().accessibilityDisplayStatus(),
             PermissionStatus::denied);
    QCOMPARE(f.manager->snapshot().accessibilityDisplayStatus(), PermissionStatus::granted);
}

void tst_PermissionManager::monitorsOnlyWhileAsked_data()
{
    // Steps: "+" start, "-" stop, "t" 2 s pass. `refreshes` counts the
    // snapshots built after each step.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("refreshes");
    QTest::addColumn<bool>("monitoringAfter");
    QTest::newRow("a start refreshes at once, then every 2 s")
        << "+tt" << QList<int>{1, 2, 3} << true;
    QTest::newRow("overlapping surfaces: the last stop ends it")
        << "++-t-t" << QList<int>{1, 1, 1, 2, 2, 2} << false;
    QTest::newRow("stops without starts do nothing") << "--t" << QList<int>{0, 0, 0} << false;
    QTest::newRow("a third stop leaves it stopped")
        << "++---+t" << QList<int>{1, 1, 1, 1, 1, 2, 3} << true;
}

void tst_PermissionManager::monitorsOnlyWhileAsked()
{
    QFETCH(QString, steps);
    QFETCH(QList<int>, refreshes);
    QFETCH(bool, monitoringAfter);
    Fixture f;
    QList<int> seen;
    for (const QChar step : steps) {
        if (step == u'+')
            f.manager->startMonitoring();
        else if (step == u'-')
            f.manager->stopMonitoring();
        else
            f.scheduler.advance(PermissionManager::monitoringInterval);
        // Records the running count of trust checks after each step.
        seen << f.trustChecks;
    }
    QCOMPARE(seen, refreshes);
    QCOMPARE(f.manager->isMonitoring(), monitoringAfter);
}

void tst_PermissionManager::automationBrowsersFollowTheBridges()
{
    // Script bridges count, in catalogue order; a catalogue browser read
    // through accessibility does not.
    const QString vivaldi = QStringLiteral("com.vivaldi.Vivaldi");
    halvex::BrowserProbeTable table;
    for (const auto &[id, access] : {std::pair{vivaldi, BrowserAccessKind::appleEvents},
                                     std::pair{chrome, BrowserAccessKind::accessibility},
                                     std::pair{safari, BrowserAccessKind::appleEvents}})
        table.insert(id, std::make_shared<testing::FakeBrowserProbe>(id, access));
    // The accessibility-read chrome is left out; safari precedes vivaldi although vivaldi was
    // inserted first.
    QCOMPARE(PermissionManager::automationBrowserBundleIds(table), (QStringList{safari, vivaldi}));

    // Every Linux bridge reads through accessibility, Chromium family included.
    const halvex::BrowserProbeTable linux =
        halvex::makeLinuxProbeTable({}, platform::DesktopEntryIndex(QStringList()));
    QVERIFY(linux.contains(chrome));
    // The table holds chrome, yet no bundle id is listed for automation.
    QCOMPARE(PermissionManager::automationBrowserBundleIds(linux), QStringList{});
}

void tst_PermissionManager::opensTheDesktopsSettings_data()
{
    QTest::addColumn<bool>("accessibilityPage");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<bool>("logged");
    QTest::newRow("accessibility settings installed")
        << true << QStringList{"gnome-control-center"}
        << QStringList{"/usr/bin/gnome-control-center", "universal-access"} << false;
    // Nothing installed: nothing is started, and a message is logged.
    QTest::newRow("no accessibility settings") << true << QStringList{} << QStringList{} << true;
    QTest::newRow("automation settings exist nowhere")
        << false << QStringList{"gnome-control-center"} << QStringList{} << true;
}

void tst_PermissionManager::opensTheDesktopsSettings()
{
    QFETCH(bool, accessibilityPage);
    QFETCH(QStringList, installed);
    QFETCH(QStringList, started);
    QFETCH(bool, logged);
    // Capturing starts before the fixture, so every message from the manager is seen.
    testing::LogCapture log;
    Fixture f;
    f.installedSettings = installed;
    if (accessibilityPage)
        f.manager->openAccessibilitySettings();
    else
        f.manager->openAutomationSettings();
    QCOMPARE(f.started, started);
    // Only messages in the permissions category are counted.
    QCOMPARE(!log.messages(QStringLiteral("com.fennimar.halvex.permissions")).isEmpty(), logged);
}

// Runs without a QApplication, as no widgets are built here.
QTEST_GUILESS_MAIN(tst_PermissionManager)
#include "tst_PermissionManager.moc"
