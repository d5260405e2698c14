// The settings window of the real halvex binary worked from the keyboard
// alone, keys typed through xdotool: Tab comes round to the sidebar, the
// arrows and Ctrl+Tab / Ctrl+PageDown (and back) choose its sections from
// the sidebar and from the page, F1 opens About and the keys go on from
// there. What is chosen is read as a screen reader reads it: the one
// selected page tab, focused, and the page's heading. The focused sidebar is
// saved under $HALVEX_SCREENSHOT_DIR in the row's appearance.
#include <memory>

#include <QTest>

#include "AccessibleUi.h"
#include "DesktopHarness.h"
#include "HalvexSteps.h"
#include "WindowRequest.h"

using testing::AccessibleUi;
using State = AccessibleUi::State;

namespace {

const QString binary = QStringLiteral(HALVEX_BINARY);
// Long enough for a window to come up on a loaded machine.
constexpr int stepTimeoutMs = 20000;
const QString pageTab = QStringLiteral("page tab");
const QString label = QStringLiteral("label");
// More than the window has controls: Tab is round by then.
constexpr int mostTabs = 40;

} // namespace

class tst_SettingsKeysOnX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void keysAloneReachEverySection_data();
    void keysAloneReachEverySection();
    void cleanup();

private:
    // Waits until `section` is the one selected page tab, with the focus
    // unless `focused` is false, and its page's heading is the only one
    // shown. False with m_why otherwise.
    bool shows(const QString &section, bool focused = true);
    // The element that has the focus now, waiting for one that is not `before`.
    std::optional<AccessibleUi::Element>
    focusMovedFrom(const std::optional<AccessibleUi::Element> &before);
    bool press(const QString &keys);
    // The area of the screen, once two grabs in a row are alike.
    QImage settledGrab(const QRect &area) const;
    QString missed(const QString &what);

    testing::DesktopHarness m_desktop;
    QProcess *m_halvex = nullptr;
    std::unique_ptr<AccessibleUi> m_ui;
    QStringList m_sections;
    QString m_why;
};

void tst_SettingsKeysOnX11::initTestCase()
{
    QVERIFY2(QFile::exists(binary), qPrintable(binary));
    for (const QString &why : {m_desktop.startWindowManager(), m_desktop.startAccessibilityBus()})
        QVERIFY2(why.isEmpty(), qPrintable(why));
}

void tst_SettingsKeysOnX11::cleanup()
{
    m_ui.reset();
    if (QProcess *halvex = std::exchange(m_halvex, nullptr)) {
        halvex->terminate();
        QVERIFY2(halvex->waitForFinished(stepTimeoutMs), qPrintable(m_desktop.logEndOf(halvex)));
    }
}

QString tst_SettingsKeysOnX11::missed(const QString &what)
{
    return what + QStringLiteral("; on screen:\n") + (m_ui ? m_ui->dump() : QString()) +
           QStringLiteral("halvex said:\n") + m_desktop.logEndOf(m_halvex);
}

bool tst_SettingsKeysOnX11::press(const QString &keys)
{
    if (testing::halvexSteps::press(m_desktop, keys))
        return true;
    m_why = QStringLiteral("xdotool could not press ") + keys;
    return false;
}

bool tst_SettingsKeysOnX11::shows(const QString &section, bool focused)
{
    QList<State> states{State::selected};
    if (focused)
        states << State::focused;
    const bool shown = QTest::qWaitFor(
        [&] {
            if (!m_ui->find({.role = pageTab, .name = section, .states = states}) ||
                m_ui->findAll({.role = pageTab, .states = {State::selected}}).size() != 1 ||
                !m_ui->find({.role = label, .name = section}))
                return false;
            for (const QString &other : std::as_const(m_sections)) {
                if (other != section && m_ui->find({.role = label, .name = other}))
                    return false;
            }
            return true;
        },
        stepTimeoutMs);
    if (!shown)
        m_why = missed(QStringLiteral("'%1' is not the selected%2 page tab over its page")
                           .arg(section, focused ? QStringLiteral(", focused") : QString()));
    return shown;
}

std::optional<AccessibleUi::Element>
tst_SettingsKeysOnX11::focusMovedFrom(const std::optional<AccessibleUi::Element> &before)
{
    std::optional<AccessibleUi::Element> now;
    if (QTest::qWaitFor(
            [&] {
                now = m_ui->find({.states = {State::focused}});
                return now && now != before;
            },
            stepTimeoutMs))
        return now;
    m_why = missed(QStringLiteral("the focus did not move"));
    return std::nullopt;
}

QImage tst_SettingsKeysOnX11::settledGrab(const QRect &area) const
{
    QImage last;
    QImage now;
    (void)QTest::qWaitFor(
        [&] {
            last = std::exchange(now, m_desktop.grab().copy(area));
            return !now.isNull() && now == last;
        },
        stepTimeoutMs);
    return now;
}

void tst_SettingsKeysOnX11::keysAloneReachEverySection_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("theme");
    // General, Permissions, About, as the language names them; then the tip row.
    QTest::addColumn<QStringList>("names");
    QTest::newRow("English light")
        << "en"
        << "light" << QStringList{"General", "Permissions", "About", "Buy me a coffee"};
    QTest::newRow("German dark") << "de"
                                 << "dark"
                                 << QStringList{"Allgemein", "Berechtigungen", "Über",
                                                "Kaffee spendieren"};
}

void tst_SettingsKeysOnX11::keysAloneReachEverySection()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    QFETCH(QStringList, names);
    m_sections = names.mid(0, 3);
    const QString &general = names[0], &permissions = names[1], &about = names[2], &tip = names[3];
    QVERIFY(testing::halvexSteps::writeHomePastOnboarding(m_desktop.homePath(), language,
                                                          {QStringLiteral("example.com")}, theme));
    QProcessEnvironment reader;
    reader.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_halvex = m_desktop.launch(binary, {QStringLiteral("--ui-test")}, reader);
    QVERIFY(m_halvex);
    m_ui =
        std::make_unique<AccessibleUi>(m_desktop.accessibilityBusAddress(), m_halvex->processId());
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return testing::requestWindow(m_desktop.homePath(), QStringLiteral("settings"),
                                                   500);
                 },
                 stepTimeoutMs),
             qPrintable(m_desktop.logEndOf(m_halvex)));
    // It opens with the chosen section's row focused, as a window focuses
    // its first control.
    QVERIFY2(shows(general), qPrintable(m_why));

    // Tab goes through the page and comes round to the sidebar again.
    std::optional<AccessibleUi::Element> focus = m_ui->find({.states = {State::focused}});
    bool throughThePage = false;
    for (int i = 0; i < mostTabs; ++i) {
        QVERIFY2(press(QStringLiteral("Tab")), qPrintable(m_why));
        focus = focusMovedFrom(focus);
        QVERIFY2(focus, qPrintable(m_why));
        const QString role = m_ui->roleName(*focus), name = m_ui->name(*focus);
        if (role == pageTab)
            break;
        throughThePage = throughThePage || name != tip;
    }
    QVERIFY(throughThePage);
    QVERIFY2(shows(general), qPrintable(m_why));

    // The arrows choose as they move.
    QVERIFY2(press(QStringLiteral("Down")), qPrintable(m_why));
    QVERIFY2(shows(permissions), qPrintable(m_why));
    // The focus drawn, and drawn no more once Tab has gone on to the tip row.
    const std::optional<AccessibleUi::Element> row =
        m_ui->find({.role = pageTab, .name = permissions});
    QVERIFY(row);
    const QRect area = m_ui->extents(*row);
    QVERIFY(
        !testing::halvexSteps::screenshotOnceSettled(
             m_desktop, u"settings-sidebar-focused-" + theme + u'-' + language, 4, stepTimeoutMs)
             .isEmpty());
    const QImage focusedRow = settledGrab(area);
    QVERIFY2(press(QStringLiteral("Tab")), qPrintable(m_why));
    QVERIFY2(QTest::qWaitFor(
                 [&] { return m_ui->find({.name = tip, .states = {State::focused}}).has_value(); },
                 stepTimeoutMs),
             qPrintable(missed(QStringLiteral("Tab did not go on to the tip row"))));
    const QImage plainRow = settledGrab(area);
    QCOMPARE(plainRow.size(), focusedRow.size());
    int changed = 0;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const QColor a = focusedRow.pixelColor(x, y), b = plainRow.pixelColor(x, y);
            changed +=
                qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) >
                96;
        }
    }
    // A ring all round: along the top and the bottom at least.
    QVERIFY2(changed >= 2 * area.width(), qPrintable(QString::number(changed)));

    QVERIFY2(press(QStringLiteral("shift+Tab")), qPrintable(m_why));
    QVERIFY2(shows(permissions), qPrintable(m_why));
    QVERIFY2(press(QStringLiteral("Up")), qPrintable(m_why));
    QVERIFY2(shows(general), qPrintable(m_why));

    // Ctrl+Tab and the rest from anywhere in the window, round at the ends;
    // the first from the page, two Tabs on.
    const QList<std::pair<QString, QString>> steps{
        {QStringLiteral("Tab Tab ctrl+Tab"), permissions},
        {QStringLiteral("ctrl+Page_Down"), about},
        {QStringLiteral("ctrl+Page_Down"), general},
        {QStringLiteral("ctrl+shift+Tab"), about},
        {QStringLiteral("ctrl+Page_Up"), permissions},
        // F1 opens About, and the keys go on from there: from the sidebar…
        {QStringLiteral("F1"), about},
        {QStringLiteral("Up Up"), general},
        // … and from the page.
        {QStringLiteral("Tab Tab F1"), about},
        {QStringLiteral("ctrl+Page_Down"), general},
    };
    for (const auto &[keys, section] : steps) {
        QVERIFY2(press(keys), qPrintable(m_why));
        QVERIFY2(shows(section), qPrintable(keys + u": " + m_why));
    }
}

int main(int argc, char **argv)
{
    return testing::DesktopHarness::run<tst_SettingsKeysOnX11>(argc, argv);
}

#include "tst_SettingsKeysOnX11.moc"
