// The real halvex binary beside Firefox on a page of a blocked site. A
// Firefox that can be read gets its panel. One whose profile switches its
// accessibility off (as users do to make it faster) never joins the
// accessibility bus and cannot be read: the popover's banner names it and
// says what to do, and so does its row in Settings → Permissions. Driven by
// clicks of the real pointer on what the accessibility bus shows;
// screenshots under $HALVEX_SCREENSHOT_DIR. The steps build on each other
// and run in order.
#include <QTest>

#include "AccessibleUi.h"
#include "HalvexSteps.h"
#include "LiveBrowserDesk.h"

using testing::AccessibleUi;
using Browser = testing::LiveBrowserDesk::Browser;

namespace {

const QString binary = QStringLiteral(HALVEX_BINARY);
// Long enough for a window to come up on a loaded machine.
constexpr int stepTimeoutMs = 30000;
const QString button = QStringLiteral("push button");
const QString label = QStringLiteral("label");
// As the bridge names the browser from its desktop entry.
const QString firefox = QStringLiteral("Firefox ESR");
const QString bannerText =
    QStringLiteral("Halvex cannot read Firefox ESR: its accessibility is switched off. Set "
                   "accessibility.force_disabled to 0 in about:config, then quit Firefox ESR and "
                   "open it again.");
const QString reason = QStringLiteral(
    "Firefox ESR has its accessibility switched off (accessibility.force_disabled in "
    "about:config), so Halvex cannot read its pages. Set it to 0, then quit Firefox ESR and open "
    "it again.");

} // namespace

class tst_UnreadableFirefoxOnX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aReadableFirefoxGetsItsPanel();
    void theBannerNamesAFirefoxSwitchedOff();
    void settingsSayWhyItCannotBeRead();
    void cleanupTestCase() { m_halvex.ui.reset(); }

private:
    using Match = AccessibleUi::Match;
    using Element = AccessibleUi::Element;

    // Firefox on the blocked page, once its window is up and it has the page.
    bool startFirefox(const QByteArray &preferences = {});
    std::optional<Element> waitFor(const Match &match);
    bool isGone(const Match &match);
    bool clickOn(const Match &match);
    QString said(const QString &what);
    void shoot(const QString &step);

    testing::LiveBrowserDesk m_desk{{{"/blocked", {"blocked"}}}};
    testing::halvexSteps::ReadableHalvex m_halvex;
    QProcess *m_firefox = nullptr;
    QString m_why;
};

bool tst_UnreadableFirefoxOnX11::startFirefox(const QByteArray &preferences)
{
    const int fetches = m_desk.pageFetches("/blocked");
    m_firefox = m_desk.startFirefox({m_desk.pageUrl("/blocked")}, preferences);
    if (m_firefox && QTest::qWaitFor(
                         [&] {
                             return m_desk.processOf(Browser::firefox) != 0 &&
                                    m_desk.pageFetches("/blocked") > fetches;
                         },
                         testing::LiveBrowserDesk::startTimeoutMs))
        return true;
    m_why = said(QStringLiteral("no Firefox window; it said:\n") +
                 m_desk.desktop().logEndOf(m_firefox));
    return false;
}

std::optional<AccessibleUi::Element> tst_UnreadableFirefoxOnX11::waitFor(const Match &match)
{
    std::optional<Element> found;
    if (QTest::qWaitFor([&] { return (found = m_halvex.ui->find(match)).has_value(); },
                        stepTimeoutMs))
        return found;
    m_why = said(QStringLiteral("no %1 '%2'").arg(match.role, match.name));
    return std::nullopt;
}

bool tst_UnreadableFirefoxOnX11::isGone(const Match &match)
{
    if (QTest::qWaitFor([&] { return !m_halvex.ui->find(match); }, stepTimeoutMs))
        return true;
    m_why = said(QStringLiteral("%1 '%2' stays").arg(match.role, match.name));
    return false;
}

bool tst_UnreadableFirefoxOnX11::clickOn(const Match &match)
{
    if (testing::halvexSteps::clickOn(m_desk.desktop(), *m_halvex.ui, match, stepTimeoutMs))
        return true;
    m_why = said(QStringLiteral("no %1 '%2' to click").arg(match.role, match.name));
    return false;
}

QString tst_UnreadableFirefoxOnX11::said(const QString &what)
{
    qWarning().noquote() << "on screen:\n" << (m_halvex.ui ? m_halvex.ui->dump() : QString());
    qWarning().noquote() << "halvex said:\n" << m_desk.desktop().logEndOf(m_halvex.process);
    return what;
}

void tst_UnreadableFirefoxOnX11::shoot(const QString &step)
{
    QVERIFY(!m_desk.desktop().screenshot(QStringLiteral("unreadable-firefox-") + step).isEmpty());
}

void tst_UnreadableFirefoxOnX11::initTestCase()
{
    QVERIFY2(QFile::exists(binary), qPrintable(binary));
    const QString why = m_desk.start({Browser::firefox});
    QVERIFY2(why.isEmpty(), qPrintable(why));
    const QString tray = m_desk.desktop().startTrayHost();
    QVERIFY2(tray.isEmpty(), qPrintable(tray));
    // Switched on first, as Halvex asks the user to: every Firefox started
    // afterwards joins the bus unless its profile keeps it off.
    QVERIFY(m_desk.switchAccessibilityOn());
    QVERIFY(testing::halvexSteps::writeHomePastOnboarding(m_desk.desktop().homePath(), {},
                                                          {QStringLiteral("127.0.0.1/blocked")}));
    m_halvex = testing::halvexSteps::launchReadable(m_desk.desktop(), binary, stepTimeoutMs);
    QVERIFY2(m_halvex.ready(), qPrintable(m_desk.desktop().logEndOf(m_halvex.process)));
}

void tst_UnreadableFirefoxOnX11::aReadableFirefoxGetsItsPanel()
{
    QVERIFY2(startFirefox(), qPrintable(m_why));
    const Match stepBack{.role = button, .name = QStringLiteral("Step back")};
    QVERIFY2(waitFor(stepBack), qPrintable(m_why));
    shoot(QStringLiteral("1-panel"));
    QVERIFY2(clickOn(stepBack), qPrintable(m_why));
    QVERIFY2(isGone(stepBack), qPrintable(m_why));
    QVERIFY(m_desk.stop(m_firefox, Browser::firefox));
}

void tst_UnreadableFirefoxOnX11::theBannerNamesAFirefoxSwitchedOff()
{
    QVERIFY2(startFirefox(R"(user_pref("accessibility.force_disabled", 1);)"), qPrintable(m_why));
    QVERIFY2(testing::halvexSteps::openPopover(m_desk.desktop(), *m_halvex.ui,
                                               m_halvex.process->processId(), m_halvex.iconCentre,
                                               QStringLiteral("Quit Halvex"), stepTimeoutMs),
             qPrintable(said(QStringLiteral("no open popover"))));
    QVERIFY2(waitFor({.name = bannerText}), qPrintable(m_why));
    // Nothing to grant: only Firefox itself can let it be read again.
    QVERIFY(!m_halvex.ui->find({.role = button, .name = QStringLiteral("Fix")}));
    shoot(QStringLiteral("2-popover-banner"));
}

void tst_UnreadableFirefoxOnX11::settingsSayWhyItCannotBeRead()
{
    QVERIFY2(clickOn({.role = button, .name = QStringLiteral("Settings")}), qPrintable(m_why));
    QVERIFY2(clickOn({.role = QStringLiteral("page tab"), .name = QStringLiteral("Permissions")}),
             qPrintable(m_why));
    // The page's rows are named by their browser; the row comes before the
    // name inside it.
    const auto page = waitFor({.role = label, .name = QStringLiteral("Per-browser access")});
    QVERIFY2(page, qPrintable(m_why));
    const auto row = waitFor({.name = firefox, .within = m_halvex.ui->parent(*page)});
    QVERIFY2(row, qPrintable(m_why));
    QVERIFY2(waitFor({.role = label, .name = QStringLiteral("Cannot read"), .within = row}),
             qPrintable(m_why));
    QVERIFY2(waitFor({.role = label, .name = reason, .within = row}), qPrintable(m_why));
    shoot(QStringLiteral("3-settings"));
}

int main(int argc, char **argv)
{
    return testing::DesktopHarness::run<tst_UnreadableFirefoxOnX11>(argc, argv);
}

#include "tst_UnreadableFirefoxOnX11.moc"
