// The real halvex binary beside a Chromium that was opened before
// accessibility was switched on, the common case of a browser left open
// while the user goes through onboarding: such a Chromium never joins the
// accessibility bus. Settings → Permissions shows it as not readable with
// the reason, a test of it says the same, and the popover's banner says so;
// once Chromium is quit and opened again, all of it follows without
// restarting Halvex. Driven by clicks of the real pointer on what the
// accessibility bus shows; screenshots under $HALVEX_SCREENSHOT_DIR. The
// steps build on each other and run in order.
#include <QDateTime>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include "AccessibleUi.h"
#include "DesktopHarness.h"
#include "HalvexSteps.h"
#include "browsers/ChromiumAccessibilityBridge.h"
#include "permissions/PermissionManager.h"
#include "platform/AtspiAccessibilityHost.h"
#include "platform/ProcessStartTime.h"
#include "platform/X11FrontWindowSource.h"

using namespace halvex;
using testing::AccessibleUi;

namespace {

const QString binary = QStringLiteral(HALVEX_BINARY);
// Long enough for a window to come up on a loaded machine.
constexpr int stepTimeoutMs = 30000;
constexpr int chromiumTimeoutMs = 60000;
const QString button = QStringLiteral("push button");
const QString label = QStringLiteral("label");
// As the bridge names the browser from its desktop entry.
const QString chromium = QStringLiteral("Chromium");
const QString reason = QStringLiteral("Chromium was opened before accessibility was switched on, "
                                      "so Halvex cannot read its pages. Quit Chromium and open it "
                                      "again.");
const QString bannerText = QStringLiteral("Halvex cannot read Chromium: it was opened before "
                                          "accessibility was on. Quit Chromium and open it again.");

} // namespace

class tst_UnreadableBrowserOnX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void settingsShowChromiumNotReadableEvenAfterATest();
    void thePopoversBannerSaysSoWithNothingToFix();
    void reopenedChromiumIsReadWithoutRestartingHalvex();
    void cleanupTestCase();

private:
    using Match = AccessibleUi::Match;
    using Element = AccessibleUi::Element;

    QProcess *startChromium(const QString &profile);
    std::optional<Element> waitFor(const Match &match, int timeoutMs = stepTimeoutMs);
    bool isGone(const Match &match, int timeoutMs = stepTimeoutMs);
    bool clickOn(const Match &match);
    bool openPopover();
    // The Chromium row of Settings → Permissions, once the page is shown.
    std::optional<Element> chromiumRow();
    QString missed(const QString &what);
    void shoot(const QString &step) const;

    testing::DesktopHarness m_desktop;
    // This process's view of the accessibility bus: its switch, and who is on it.
    platform::X11FrontWindowSource m_frontWindows;
    std::unique_ptr<platform::AtspiAccessibilityHost> m_accessibility;
    QProcess *m_chromium = nullptr;
    QProcess *m_halvex = nullptr;
    std::unique_ptr<AccessibleUi> m_ui;
    QPoint m_iconCentre;
    QString m_why;
};

QProcess *tst_UnreadableBrowserOnX11::startChromium(const QString &profile)
{
    // As root under a virtual display, and quiet: no sandbox, no GPU, no
    // first-run pages, no keyring and nothing that reaches for the network.
    return m_desktop.launch(
        QStandardPaths::findExecutable(QStringLiteral("chromium")),
        {QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
         QStringLiteral("--ozone-platform=x11"), QStringLiteral("--no-first-run"),
         QStringLiteral("--no-default-browser-check"),
         QStringLiteral("--disable-background-networking"),
         QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
         QStringLiteral("--password-store=basic"),
         // In the harness's home, which outlives every program it started.
         QStringLiteral("--user-data-dir=") + m_desktop.homePath() + u"/chromium-" + profile,
         QStringLiteral("about:blank")});
}

std::optional<AccessibleUi::Element> tst_UnreadableBrowserOnX11::waitFor(const Match &match,
                                                                         int timeoutMs)
{
    std::optional<Element> found;
    if (QTest::qWaitFor([&] { return (found = m_ui->find(match)).has_value(); }, timeoutMs))
        return found;
    m_why = missed(QStringLiteral("no %1 '%2'").arg(match.role, match.name));
    return std::nullopt;
}

bool tst_UnreadableBrowserOnX11::isGone(const Match &match, int timeoutMs)
{
    if (QTest::qWaitFor([&] { return !m_ui->find(match); }, timeoutMs))
        return true;
    m_why = missed(QStringLiteral("%1 '%2' stays").arg(match.role, match.name));
    return false;
}

bool tst_UnreadableBrowserOnX11::clickOn(const Match &match)
{
    if (testing::halvexSteps::clickOn(m_desktop, *m_ui, match, stepTimeoutMs))
        return true;
    m_why = missed(QStringLiteral("no %1 '%2' to click").arg(match.role, match.name));
    return false;
}

bool tst_UnreadableBrowserOnX11::openPopover()
{
    if (testing::halvexSteps::openPopover(m_desktop, *m_ui, m_halvex->processId(), m_iconCentre,
                                          QStringLiteral("Quit Halvex"), stepTimeoutMs))
        return true;
    m_why = missed(QStringLiteral("no open popover"));
    return false;
}

std::optional<AccessibleUi::Element> tst_UnreadableBrowserOnX11::chromiumRow()
{
    // The page's rows are named by their browser; the row comes before the
    // name inside it.
    const auto page = waitFor({.role = label, .name = QStringLiteral("Per-browser access")});
    if (!page)
        return std::nullopt;
    return waitFor({.name = chromium, .within = m_ui->parent(*page)});
}

QString tst_UnreadableBrowserOnX11::missed(const QString &what)
{
    qWarning().noquote() << "on screen:\n" << (m_ui ? m_ui->dump() : QString());
    qWarning().noquote() << "halvex said:\n" << m_desktop.logEndOf(m_halvex);
    return what;
}

void tst_UnreadableBrowserOnX11::shoot(const QString &step) const
{
    QVERIFY(!m_desktop.screenshot(QStringLiteral("unreadable-browser-") + step).isEmpty());
}

void tst_UnreadableBrowserOnX11::initTestCase()
{
    QVERIFY2(QFile::exists(binary), qPrintable(binary));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty(),
             "chromium is missing: scripts/setup --test installs it");
    for (const QString &why : {m_desktop.startWindowManager(), m_desktop.startAccessibilityBus(),
                               m_desktop.startTrayHost()})
        QVERIFY2(why.isEmpty(), qPrintable(why));

    // A home past onboarding with a site streak, which every browser must
    // be read for.
    QVERIFY(testing::halvexSteps::writeHomePastOnboarding(m_desktop.homePath()));

    // Chromium first, with the desktop's accessibility switch still off;
    // then the switch goes on.
    m_accessibility = std::make_unique<platform::AtspiAccessibilityHost>(m_frontWindows);
    QVERIFY(!m_accessibility->isProcessTrusted());
    m_chromium = startChromium(QStringLiteral("before"));
    QVERIFY(m_chromium);
    QVERIFY2(
        m_desktop.waitForWindow(
            {.windowClass = chromium, .processIdentifier = m_chromium->processId()},
            chromiumTimeoutMs),
        qPrintable(QStringLiteral("no Chromium window; Chromium %1; it logged:\n%2")
                       .arg(m_chromium->state() == QProcess::Running ? QStringLiteral("still runs")
                                                                     : QStringLiteral("has ended"),
                            m_desktop.logEndOf(m_chromium))));
    QVERIFY(m_accessibility->requestProcessTrust());

    // Qt's bridge exposes the widgets whatever the desktop's switch says;
    // quiet, as at a login: the popover waits for a click.
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_halvex = m_desktop.launch(binary, {QStringLiteral("--ui-test")}, extra);
    QVERIFY(m_halvex);
    m_ui =
        std::make_unique<AccessibleUi>(m_desktop.accessibilityBusAddress(), m_halvex->processId());
    QTRY_VERIFY_WITH_TIMEOUT(m_ui->application(), stepTimeoutMs);
    const auto icon = m_desktop.waitForTrayIcon(m_halvex->processId(), stepTimeoutMs);
    QVERIFY2(icon, qPrintable(m_desktop.logEndOf(m_halvex)));
    m_iconCentre = m_desktop.frame(*icon).center();
    // Chromium stays off the bus, as it did before the switch.
    QVERIFY(m_accessibility->applicationElement(qint32(m_chromium->processId())).isNull());
}

void tst_UnreadableBrowserOnX11::settingsShowChromiumNotReadableEvenAfterATest()
{
    QVERIFY2(openPopover(), qPrintable(m_why));
    QVERIFY2(clickOn({.role = button, .name = QStringLiteral("Settings")}), qPrintable(m_why));
    QVERIFY2(clickOn({.role = QStringLiteral("page tab"), .name = QStringLiteral("Permissions")}),
             qPrintable(m_why));
    const auto row = chromiumRow();
    QVERIFY2(row, qPrintable(m_why));
    // The installed browser's own identifier under its name.
    QVERIFY2(waitFor({.name = QStringLiteral("chromium"), .within = row}), qPrintable(m_why));
    // Once it has run past the time a browser is given to join the bus.
    QVERIFY2(waitFor({.role = label, .name = reason, .within = row}), qPrintable(m_why));
    QVERIFY2(waitFor({.role = label, .name = QStringLiteral("Cannot read"), .within = row}),
             qPrintable(m_why));
    shoot(QStringLiteral("1-settings"));

    // Testing grants what can be granted, and still says it cannot be read.
    QVERIFY2(clickOn({.role = button, .name = QStringLiteral("Test"), .within = row}),
             qPrintable(m_why));
    QVERIFY2(isGone({.role = label, .name = QStringLiteral("Testing…"), .within = row}),
             qPrintable(m_why));
    QVERIFY2(waitFor({.role = label, .name = QStringLiteral("Cannot read"), .within = row}),
             qPrintable(m_why));
    QVERIFY(m_ui->find({.role = label, .name = reason, .within = row}));
    QVERIFY(!m_ui->find({.role = label, .name = QStringLiteral("Can read"), .within = row}));
    shoot(QStringLiteral("2-settings-tested"));
}

void tst_UnreadableBrowserOnX11::thePopoversBannerSaysSoWithNothingToFix()
{
    QVERIFY2(openPopover(), qPrintable(m_why));
    QVERIFY2(waitFor({.name = bannerText}), qPrintable(m_why));
    // Nothing to grant: only reopening Chromium helps.
    QVERIFY(!m_ui->find({.role = button, .name = QStringLiteral("Fix")}));
    shoot(QStringLiteral("3-popover-banner"));
}

void tst_UnreadableBrowserOnX11::reopenedChromiumIsReadWithoutRestartingHalvex()
{
    m_chromium->terminate();
    QVERIFY(m_chromium->waitForFinished(stepTimeoutMs));
    m_chromium = startChromium(QStringLiteral("after"));
    QVERIFY(m_chromium);
    const qint32 pid = qint32(m_chromium->processId());
    // Opened with accessibility on, it joins the bus.
    QTRY_VERIFY_WITH_TIMEOUT(!m_accessibility->applicationElement(pid).isNull(), chromiumTimeoutMs);

    // Settings, still open, follow at their next refresh: readable, no reason.
    const auto row = chromiumRow();
    QVERIFY2(row, qPrintable(m_why));
    QVERIFY2(waitFor({.role = label, .name = QStringLiteral("Can read"), .within = row}),
             qPrintable(m_why));
    QVERIFY2(isGone({.role = label, .name = reason, .within = row}), qPrintable(m_why));
    // Still readable once it has run past the time given to join: it is
    // found on the bus, not only given time. The process's start is read as
    // the bridge reads it, once: read again, a busy machine's scheduling
    // moves it by a few milliseconds, and QTRY's re-check at the moment of
    // crossing can then fail. A refresh comes every interval.
    const double settled =
        ChromiumAccessibilityBridge::joinGraceSeconds + 2 * PermissionManager::monitoringInterval;
    const std::optional<QDateTime> started = platform::processStartTime(pid);
    QVERIFY(started);
    const QDateTime settledAt = started->addMSecs(qint64(settled * 1000));
    QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTimeUtc() > settledAt, stepTimeoutMs);
    QVERIFY(m_ui->find({.role = label, .name = QStringLiteral("Can read"), .within = row}));
    QVERIFY(!m_ui->find({.role = label, .name = reason, .within = row}));
    // In front of the new Chromium window for the picture.
    const auto settings = m_desktop.findWindow(
        {.title = QStringLiteral("Settings"), .processIdentifier = m_halvex->processId()});
    QVERIFY(settings);
    QVERIFY(m_desktop.runTool(
        QStringLiteral("xdotool"),
        {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(*settings)}));
    shoot(QStringLiteral("4-settings-reopened"));

    QVERIFY2(openPopover(), qPrintable(m_why));
    QVERIFY2(isGone({.name = bannerText}), qPrintable(m_why));
    shoot(QStringLiteral("5-popover-reopened"));
}

void tst_UnreadableBrowserOnX11::cleanupTestCase()
{
    m_ui.reset();
    m_accessibility.reset();
}

int main(int argc, char **argv)
{
    return testing::DesktopHarness::run<tst_UnreadableBrowserOnX11>(argc, argv);
}

#include "tst_UnreadableBrowserOnX11.moc"
