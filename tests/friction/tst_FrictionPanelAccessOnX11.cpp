// The real halvex binary's friction panel as a keyboard user and a screen
// reader meet it: the panel keeps the keys while one of Halvex's own windows
// is activated under it, draws where the keyboard focus is, says what it
// shows as it comes up and reads its countdown as it counts. Keys go through
// xdotool, the focus is the window manager's _NET_ACTIVE_WINDOW, and what is
// read comes over AT-SPI. Screenshots go under $HALVEX_SCREENSHOT_DIR.
#include <algorithm>
#include <memory>
#include <utility>

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include "AccessibleUi.h"
#include "ForegroundScene.h"
#include "HalvexSteps.h"
#include "PropertyChanges.h"
#include "WindowRequest.h"
#include "friction/FrictionPanel.h"

using namespace halvex;
using testing::AccessibleUi;

namespace {

const testing::ForegroundScene::Application own{QStringLiteral("org.example.PanelAccessProbe"),
                                                QStringLiteral("Panel access probe"),
                                                QStringLiteral("HalvexPanelAccessProbe")};
const QString binary = QStringLiteral(HALVEX_BINARY);
// Long enough for the binary to come up on a loaded machine.
constexpr int stepTimeoutMs = 20000;
const QString button = QStringLiteral("push button");
const QString focusedEvent = QStringLiteral("object:state-changed:focused");
const QString activatedEvent = QStringLiteral("window:activate");
const QString nameEvent = QStringLiteral("object:property-change:accessible-name");

// A space of any kind: the tables join a count to its unit with a no-break space.
QRegularExpression phrase(const QString &pattern)
{
    return QRegularExpression(QString(pattern).replace(u' ', QStringLiteral("[\\s\\x{00a0}]")));
}

QString rowName()
{
    return QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
}

} // namespace

class tst_FrictionPanelAccessOnX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void ownWindowActivatedUnderThePanelLosesTheFocus();
    void aScreenReaderAndTheKeyboardMeetThePanel_data();
    void aScreenReaderAndTheKeyboardMeetThePanel();
    void theBrutalReasonFieldIsNamedAndTakesTheKeys_data();
    void theBrutalReasonFieldIsNamedAndTakesTheKeys();

private:
    using Match = AccessibleUi::Match;

    // Starts the binary over a home whose one streak blocks the helper
    // application, listening first for what a screen reader listens to.
    // Empty when it runs, else why not.
    QString start(const QString &modeRaw, const QString &language, const QString &theme,
                  const QStringList &arguments = {});
    // Brings the blocked application forward and waits for its panel to
    // have the focus; none if it never came.
    std::optional<testing::DesktopHarness::Window> bringUpPanel();
    std::optional<AccessibleUi::Element> waitFor(const Match &match);
    bool isFocused(const Match &match);
    bool press(const QString &keys) const { return testing::halvexSteps::press(m_desktop, keys); }
    // The screen's pixels where the element is, once they hold still.
    QImage settledPixels(const AccessibleUi::Element &element) const;
    bool loginItemWritten() const
    {
        return !QDir(m_desktop.homePath() + QStringLiteral("/.config/autostart"))
                    .entryList(QDir::Files)
                    .isEmpty();
    }
    QString said() const;

    testing::DesktopHarness m_desktop;
    testing::ForegroundScene m_scene{m_desktop, own};
    QProcess *m_halvex = nullptr;
    std::unique_ptr<AccessibleUi> m_ui;
};

// What the binary said is read only on failure: the accessible tree is long.
void tst_FrictionPanelAccessOnX11::initTestCase()
{
    QVERIFY2(QFile::exists(binary), qPrintable(binary));
    for (const QString &why : {m_desktop.startWindowManager(), m_desktop.startAccessibilityBus(),
                               m_scene.setUp({.title = QStringLiteral("distraction"),
                               .size = QSize(800, 500),
                               .background = QColor(0x8a3b1f),
                               .text = QStringLiteral("Endless feed")})})
        QVERIFY2(why.isEmpty(), qPrintable(why));
}

void tst_FrictionPanelAccessOnX11::cleanup()
{
    if (QProcess *halvex = std::exchange(m_halvex, nullptr)) {
        halvex->terminate();
        if (!halvex->waitForFinished(15000))
            halvex->kill();
    }
    m_ui.reset();
}

QString tst_FrictionPanelAccessOnX11::start(const QString &modeRaw, const QString &language,
                                            const QString &theme, const QStringList &arguments)
{
    // Each row in a store of its own, with the blocked application out of sight.
    if (!QDir(m_desktop.homePath() + QStringLiteral("/.local/share/Halvex")).removeRecursively() ||
        !testing::halvexSteps::writeHomeBlockingApplication(
            m_desktop.homePath(), testing::ForegroundScene::distraction().id, modeRaw, language,
            theme))
        return QStringLiteral("the home could not be written");
    if (!m_scene.bringToFront(m_scene.ownApp()))
        return QStringLiteral("this process's window did not come to the front");
    // The pointer over nothing of the panel's: a hovered button looks otherwise.
    if (!m_desktop.runTool(QStringLiteral("xdotool"),
                           {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")}))
        return QStringLiteral("the pointer could not be moved");
    // Registered before the binary starts, which asks the registry once
    // what to send.
    m_ui = std::make_unique<AccessibleUi>(m_desktop.accessibilityBusAddress(), 0);
    m_ui->listen({focusedEvent, activatedEvent, nameEvent});
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_halvex = m_desktop.launch(binary, arguments, environment);
    if (!m_halvex)
        return QStringLiteral("cannot start ") + binary;
    m_ui->setProcessIdentifier(m_halvex->processId());
    if (!QTest::qWaitFor([this] { return m_ui->application().has_value(); }, stepTimeoutMs))
        return QStringLiteral("the binary never joined the accessibility bus") + said();
    return {};
}

std::optional<testing::DesktopHarness::Window> tst_FrictionPanelAccessOnX11::bringUpPanel()
{
    // Whether the application is still in front once the panel is up is the
    // panel's matter.
    (void)m_scene.bringToFront(m_scene.helperApp());
    const auto panel = m_desktop.waitForWindow(
        {.processIdentifier = m_halvex->processId(), .size = FrictionPanel::panelSize},
        stepTimeoutMs);
    if (!panel ||
        !QTest::qWaitFor([&] { return m_desktop.activeWindow() == panel; }, stepTimeoutMs))
        return std::nullopt;
    return panel;
}

std::optional<AccessibleUi::Element> tst_FrictionPanelAccessOnX11::waitFor(const Match &match)
{
    std::optional<AccessibleUi::Element> found;
    (void)QTest::qWaitFor([&] { return (found = m_ui->find(match)).has_value(); }, stepTimeoutMs);
    return found;
}

bool tst_FrictionPanelAccessOnX11::isFocused(const Match &match)
{
    const auto element = m_ui->find(match);
    return element && m_ui->hasState(*element, AccessibleUi::State::focused);
}

QImage tst_FrictionPanelAccessOnX11::settledPixels(const AccessibleUi::Element &element) const
{
    const QRect box = m_ui->extents(element);
    QImage last;
    int alike = 0;
    (void)QTest::qWaitFor(
        [&] {
            QImage now = m_desktop.grab().copy(box);
            alike = now == last ? alike + 1 : 0;
            last = std::move(now);
            return alike >= 2;
        },
        stepTimeoutMs);
    return last;
}

QString tst_FrictionPanelAccessOnX11::said() const
{
    if (!m_halvex || !m_ui)
        return {};
    qWarning().noquote() << "on screen:\n" << m_ui->dump();
    return QStringLiteral("; halvex said:\n") + m_desktop.logEndOf(m_halvex);
}

void tst_FrictionPanelAccessOnX11::ownWindowActivatedUnderThePanelLosesTheFocus()
{
    const QString why = start({}, {}, {}, {QStringLiteral("--ui-test")});
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QVERIFY(
        testing::requestWindow(m_desktop.homePath(), QStringLiteral("settings"), stepTimeoutMs));
    const auto settings = m_desktop.waitForWindow(
        {.title = QStringLiteral("Settings"), .processIdentifier = m_halvex->processId()},
        stepTimeoutMs);
    VERIFY_OR_SAY(settings);
    // Settings takes the focus as it opens; the blocked application comes after.
    VERIFY_OR_SAY(
        QTest::qWaitFor([&] { return m_desktop.activeWindow() == settings; }, stepTimeoutMs));
    const auto panel = bringUpPanel();
    VERIFY_OR_SAY(panel);
    const Match stepBack{.role = button, .name = QStringLiteral("Step back")};
    // Once the lockout is over the buttons would answer a key.
    VERIFY_OR_SAY(QTest::qWaitFor(
        [&] {
            const auto element = m_ui->find(stepBack);
            return element && m_ui->isEnabled(*element);
        },
        stepTimeoutMs));
    const auto panelUp = [&] {
        return m_desktop
            .findWindow(
                {.processIdentifier = m_halvex->processId(), .size = FrictionPanel::panelSize})
            .has_value();
    };

    // As a pager or a task bar activates it, again and again.
    testing::PropertyChanges focus("_NET_ACTIVE_WINDOW");
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int before = focus.count();
        QVERIFY(m_desktop.runTool(QStringLiteral("xdotool"),
                                  {QStringLiteral("windowactivate"), QString::number(*settings)}));
        // It had the focus, and the panel took it back.
        QTRY_VERIFY2_WITH_TIMEOUT(focus.count() >= before + 2 && m_desktop.activeWindow() == panel,
                                  qPrintable(QStringLiteral("activation %1").arg(attempt + 1)),
                                  1000);
        // Keys then reach neither Settings nor a button of the panel; Tab
        // shows they were all taken before it.
        QVERIFY(press(QStringLiteral("space Return Escape")));
        QVERIFY(press(QStringLiteral("Tab")));
        VERIFY_OR_SAY(QTest::qWaitFor([&] { return isFocused(stepBack); }, stepTimeoutMs));
        QVERIFY(panelUp());
        QVERIFY(!loginItemWritten());
    }
    QVERIFY(!m_desktop.screenshot(QStringLiteral("panel-over-settings")).isEmpty());
    QVERIFY(panelUp());
}

void tst_FrictionPanelAccessOnX11::aScreenReaderAndTheKeyboardMeetThePanel_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("theme");
    // What the panel is named for, and its buttons' names.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("buttons"); // Step back, Open anyway, More options
    QTest::addColumn<QString>("countdown");   // in the countdown's name, with the seconds
    QTest::newRow("English light")
        << QStringLiteral("en") << QStringLiteral("light")
        << QStringLiteral("3 days without Distraction")
        << QStringList{QStringLiteral("Step back"), QStringLiteral("Open anyway"),
                       QStringLiteral("More options")}
        << QStringLiteral("Open anyway in \\d+ s");
    QTest::newRow("German dark") << QStringLiteral("de") << QStringLiteral("dark")
                                 << QStringLiteral("3 Tage ohne Distraction")
                                 << QStringList{QStringLiteral("Zurückgehen"),
                                                QStringLiteral("Trotzdem öffnen"),
                                                QStringLiteral("Weitere Optionen")}
                                 << QStringLiteral("In \\d+ s trotzdem öffnen");
}

void tst_FrictionPanelAccessOnX11::aScreenReaderAndTheKeyboardMeetThePanel()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    QFETCH(QString, title);
    QFETCH(QStringList, buttons);
    QFETCH(QString, countdown);
    const QString why = start(QStringLiteral("firm"), language, theme);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    VERIFY_OR_SAY(bringUpPanel());

    // As it comes up, a screen reader hears a dialog named for what it
    // shows first, and the focus is on it, on no button.
    const QRegularExpression named = phrase(title);
    std::optional<AccessibleUi::Element> dialog;
    const auto announced = [&] {
        for (const AccessibleUi::Heard &heard : m_ui->heard()) {
            if ((heard.event == focusedEvent && heard.detail == 1) ||
                heard.event == activatedEvent) {
                if (named.match(m_ui->name(heard.source)).hasMatch())
                    dialog = heard.source;
            }
        }
        return dialog.has_value();
    };
    VERIFY_OR_SAY(QTest::qWaitFor(announced, 5000));
    QCOMPARE(m_ui->roleName(*dialog), QStringLiteral("dialog"));
    QVERIFY(m_ui->hasState(*dialog, AccessibleUi::State::focused));
    const QList<Match> matches{
        {.role = button, .name = buttons[0]},
        {.role = button, .name = buttons[1], .partialName = true},
        {.role = button, .name = buttons[2]},
    };
    QList<AccessibleUi::Element> elements;
    for (const Match &match : matches) {
        const auto element = waitFor(match);
        VERIFY_OR_SAY(element);
        QVERIFY(!m_ui->hasState(*element, AccessibleUi::State::focused));
        elements << *element;
    }

    // Each button, reached by Tab once the lockout is over, draws its focus.
    VERIFY_OR_SAY(
        QTest::qWaitFor([&] { return m_ui->isEnabled(elements.first()); }, stepTimeoutMs));
    QList<QImage> unfocused;
    for (const AccessibleUi::Element &element : std::as_const(elements))
        unfocused << settledPixels(element);
    for (qsizetype i = 0; i < elements.size(); ++i) {
        QVERIFY(press(QStringLiteral("Tab")));
        VERIFY_OR_SAY(QTest::qWaitFor(
            [&] { return m_ui->hasState(elements[i], AccessibleUi::State::focused); },
            stepTimeoutMs));
        QTRY_VERIFY2_WITH_TIMEOUT(settledPixels(elements[i]) != unfocused[i],
                                  qPrintable(buttons[i]), stepTimeoutMs);
        QVERIFY(!testing::halvexSteps::screenshotOnceSettled(
                     m_desktop, QStringLiteral("panel-focus-%1-%2").arg(rowName()).arg(i + 1), 2,
                     stepTimeoutMs)
                     .isEmpty());
    }

    // More options, focused last, says whether its options show, as Space
    // opens and closes them.
    const AccessibleUi::Element &more = elements.last();
    QVERIFY(m_ui->hasState(more, AccessibleUi::State::expandable));
    QVERIFY(!m_ui->hasState(more, AccessibleUi::State::expanded));
    for (const bool expanded : {true, false}) {
        QVERIFY(press(QStringLiteral("space")));
        VERIFY_OR_SAY(QTest::qWaitFor(
            [&] { return m_ui->hasState(more, AccessibleUi::State::expanded) == expanded; },
            stepTimeoutMs));
    }

    // The countdown reads as its label, the seconds in it, and its name
    // changes, announced, as it counts.
    VERIFY_OR_SAY(testing::halvexSteps::clickOn(m_desktop, *m_ui, matches[1], stepTimeoutMs));
    const QRegularExpression counting = phrase(countdown);
    std::optional<AccessibleUi::Element> countdownButton;
    VERIFY_OR_SAY(QTest::qWaitFor(
        [&] {
            for (const AccessibleUi::Element &element : m_ui->findAll({.role = button})) {
                if (counting.match(m_ui->name(element)).hasMatch())
                    countdownButton = element;
            }
            return countdownButton.has_value();
        },
        stepTimeoutMs));
    // Each new name is sent as a name change, which a screen reader reads.
    const auto nameChangesTold = [&] {
        const QList<AccessibleUi::Heard> heard = m_ui->heard();
        return std::count_if(heard.begin(), heard.end(), [&](const AccessibleUi::Heard &event) {
            return event.event == nameEvent && event.source == *countdownButton;
        });
    };
    const qsizetype toldBefore = nameChangesTold();
    const QString first = m_ui->name(*countdownButton);
    QString next;
    VERIFY_OR_SAY(QTest::qWaitFor(
        [&] {
            next = m_ui->name(*countdownButton);
            return next != first;
        },
        5000));
    QVERIFY2(counting.match(next).hasMatch(), qPrintable(next));
    QTRY_VERIFY_WITH_TIMEOUT(nameChangesTold() > toldBefore, 5000);
    QVERIFY(!testing::halvexSteps::screenshotOnceSettled(
                 m_desktop, QStringLiteral("panel-countdown-") + rowName(), 2, stepTimeoutMs)
                 .isEmpty());
}

void tst_FrictionPanelAccessOnX11::theBrutalReasonFieldIsNamedAndTakesTheKeys_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("openAnyway");
    QTest::addColumn<QString>("prompt"); // the field's name: what it asks for
    QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("Open anyway")
                             << QStringLiteral("Write down why you are breaking it, in at least "
                                               "40 characters.");
    QTest::newRow("German") << QStringLiteral("de") << QStringLiteral("Trotzdem öffnen")
                            << QStringLiteral(
                                   "Schreib auf, warum du sie brichst – mindestens 40 Zeichen.");
}

void tst_FrictionPanelAccessOnX11::theBrutalReasonFieldIsNamedAndTakesTheKeys()
{
    QFETCH(QString, language);
    QFETCH(QString, openAnyway);
    QFETCH(QString, prompt);
    const QString why = start(QStringLiteral("brutal"), language, QStringLiteral("light"));
    QVERIFY2(why.isEmpty(), qPrintable(why));
    VERIFY_OR_SAY(bringUpPanel());
    VERIFY_OR_SAY(testing::halvexSteps::clickOn(
        m_desktop, *m_ui, {.role = button, .name = openAnyway, .partialName = true},
        stepTimeoutMs));

    // A screen reader reads the field by what it asks for, and typing goes
    // straight into it.
    const Match field{.role = QStringLiteral("text"), .name = prompt};
    const auto reason = waitFor(field);
    VERIFY_OR_SAY(reason);
    VERIFY_OR_SAY(QTest::qWaitFor([&] { return isFocused(field); }, stepTimeoutMs));
    QVERIFY(m_desktop.runTool(QStringLiteral("xdotool"),
                              {QStringLiteral("type"), QStringLiteral("because")}));
    QTRY_COMPARE_WITH_TIMEOUT(m_ui->text(*reason), QStringLiteral("because"), stepTimeoutMs);
}

int main(int argc, char **argv)
{
    return testing::DesktopHarness::run<tst_FrictionPanelAccessOnX11>(argc, argv,
                                                                      {own.windowClass});
}

#include "tst_FrictionPanelAccessOnX11.moc"
