// The streak forms of the real halvex binary as a screen reader reads them
// over the accessibility bus, in English and German: the new-streak form's
// choices and fields in the popover, its application chooser, then the
// streak's editor. Choices are
// made with the keys a user presses, and what is read must follow them.
// Screenshots go under $HALVEX_SCREENSHOT_DIR (else $TMPDIR/halvex-screenshots).
#include <memory>

#include <QRegularExpression>
#include <QTest>

#include "AccessibleUi.h"
#include "DesktopHarness.h"
#include "HalvexSteps.h"
#include "WindowRequest.h"
#include "model/ModelContext.h"
#include "model/PersistenceController.h"
#include "model/Streak.h"
#include "ui/TranslationLoader.h"

using namespace halvex;
using testing::AccessibleUi;
using testing::DesktopHarness;
using State = AccessibleUi::State;

namespace {

const QString binary = QStringLiteral(HALVEX_BINARY);
// Long enough for a window to come up on a loaded machine.
constexpr int stepTimeoutMs = 20000;
constexpr int settledGrabs = 3;
const QString tab = QStringLiteral("page tab");
const QString tabList = QStringLiteral("page tab list");
const QString checkBox = QStringLiteral("check box");
// The streak's active hours, 07:05 to 21:30, as a 24- or 12-hour clock shows them.
const QRegularExpression fromTime(QStringLiteral("^0?7[:.]05\\b"));
const QRegularExpression toTime(QStringLiteral("^(21|9)[:.]30\\b"));

} // namespace

class tst_FormAccessibilityOnX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void formsReadAsAScreenReaderDoes_data();
    void formsReadAsAScreenReaderDoes();
    void cleanupTestCase();

private:
    using Match = AccessibleUi::Match;
    using Element = AccessibleUi::Element;

    // The row's language's text of a key; a key left untranslated fails the row.
    static QString text(const char *key);
    std::optional<Element> waitFor(const Match &match);
    bool clickOn(const Match &match);
    bool press(const QString &keys) const;
    bool request(const QString &window) const;
    // The names of the list's tabs, and which of them read selected.
    std::pair<QStringList, QList<bool>> tabs(const Element &list) const;
    bool waitForState(const Match &match, State state, bool on);
    // Steps on with Tab, each step once the focus has moved, until the
    // match has the focus.
    bool tabTo(const Match &match);
    void picture(const QString &step) const;
    QString said() const;

    std::unique_ptr<DesktopHarness> m_desktop;
    QProcess *m_halvex = nullptr;
    std::unique_ptr<AccessibleUi> m_ui;
    std::optional<TranslationLoader> m_translations;
};

void tst_FormAccessibilityOnX11::initTestCase()
{
    QVERIFY2(QFile::exists(binary), qPrintable(binary));
}

QString tst_FormAccessibilityOnX11::text(const char *key)
{
    const QString translated = qtTrId(key);
    if (translated == QLatin1String(key))
        qWarning("no text for %s", key);
    return translated;
}

std::optional<AccessibleUi::Element> tst_FormAccessibilityOnX11::waitFor(const Match &match)
{
    std::optional<Element> found;
    (void)QTest::qWaitFor([&] { return (found = m_ui->find(match)).has_value(); }, stepTimeoutMs);
    return found;
}

bool tst_FormAccessibilityOnX11::clickOn(const Match &match)
{
    return testing::halvexSteps::clickOn(*m_desktop, *m_ui, match, stepTimeoutMs);
}

bool tst_FormAccessibilityOnX11::press(const QString &keys) const
{
    return testing::halvexSteps::press(*m_desktop, keys);
}

bool tst_FormAccessibilityOnX11::request(const QString &window) const
{
    return testing::requestWindow(m_desktop->homePath(), window, stepTimeoutMs);
}

std::pair<QStringList, QList<bool>> tst_FormAccessibilityOnX11::tabs(const Element &list) const
{
    std::pair<QStringList, QList<bool>> read;
    for (const Element &child : m_ui->children(list)) {
        if (m_ui->roleName(child) != tab)
            continue;
        read.first << m_ui->name(child);
        read.second << m_ui->hasState(child, State::selected);
    }
    return read;
}

bool tst_FormAccessibilityOnX11::waitForState(const Match &match, State state, bool on)
{
    return QTest::qWaitFor(
        [&] {
            const std::optional<Element> found = m_ui->find(match);
            return found && m_ui->hasState(*found, state) == on;
        },
        stepTimeoutMs);
}

bool tst_FormAccessibilityOnX11::tabTo(const Match &match)
{
    const auto focused = [this] {
        for (const Element &element : m_ui->findAll({})) {
            if (m_ui->hasState(element, State::focused))
                return std::optional(element);
        }
        return std::optional<Element>();
    };
    constexpr int mostSteps = 12;
    for (int step = 0; step < mostSteps; ++step) {
        const std::optional<Element> before = focused();
        if (before && m_ui->roleName(*before) == match.role && m_ui->name(*before) == match.name)
            return true;
        if (!press(QStringLiteral("Tab")) || !QTest::qWaitFor(
                                                 [&] {
                                                     const std::optional<Element> now = focused();
                                                     return now && now != before;
                                                 },
                                                 stepTimeoutMs))
            return false;
    }
    return false;
}

void tst_FormAccessibilityOnX11::picture(const QString &step) const
{
    QVERIFY(!testing::halvexSteps::screenshotOnceSettled(
                 *m_desktop,
                 QStringLiteral("forms-a11y-%1-%2")
                     .arg(QString::fromLatin1(QTest::currentDataTag()), step),
                 settledGrabs, stepTimeoutMs)
                 .isEmpty());
}

QString tst_FormAccessibilityOnX11::said() const
{
    if (!m_halvex)
        return {};
    qWarning().noquote() << "on screen:\n" << m_ui->dump();
    return QStringLiteral("; halvex said:\n") + m_desktop->logEndOf(m_halvex);
}

void tst_FormAccessibilityOnX11::formsReadAsAScreenReaderDoes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("theme");
    QTest::newRow("en") << "en"
                        << "light";
    QTest::newRow("de") << "de"
                        << "dark";
}

void tst_FormAccessibilityOnX11::formsReadAsAScreenReaderDoes()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    m_ui.reset();
    m_halvex = nullptr;
    m_desktop = std::make_unique<DesktopHarness>();
    for (const QString &why : {m_desktop->startWindowManager(), m_desktop->startAccessibilityBus()})
        QVERIFY2(why.isEmpty(), qPrintable(why));
    // One site streak, gentle, active from 07:05 to 21:30.
    const QString home = m_desktop->homePath();
    QVERIFY(testing::halvexSteps::writeHomePastOnboarding(home, language,
                                                          {QStringLiteral("example.com")}, theme));
    {
        PersistenceController store(false, {home + QStringLiteral("/.local/share"), home, {}});
        const auto streaks = store.mainContext().fetch<Streak>();
        QVERIFY(streaks && streaks->size() == 1);
        streaks->front()->setActiveWindowEnabled(true);
        streaks->front()->setActiveWindowStartMinutes(7 * 60 + 5);
        streaks->front()->setActiveWindowEndMinutes(21 * 60 + 30);
        QVERIFY(store.mainContext().save().hasValue());
    }
    // A browser and an application in the choosers' lists, whatever the machine has.
    QVERIFY(
        m_desktop->writeDesktopFile(QStringLiteral("firefox-esr"), QStringLiteral("Firefox ESR"),
                                    QStringLiteral("firefox-esr"), QStringLiteral("firefox-esr")));
    QVERIFY(m_desktop->writeDesktopFile(QStringLiteral("org.example.Notes"),
                                        QStringLiteral("Notes Probe"), QStringLiteral("NotesProbe"),
                                        QStringLiteral("notes-probe")));
    m_translations.emplace();
    QVERIFY(m_translations->load(language));

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_halvex = m_desktop->launch(binary, {QStringLiteral("--ui-test")}, environment);
    QVERIFY(m_halvex);
    m_ui =
        std::make_unique<AccessibleUi>(m_desktop->accessibilityBusAddress(), m_halvex->processId());
    QTRY_VERIFY_WITH_TIMEOUT(m_ui->application(), stepTimeoutMs);

    // The popover's new-streak form: Sites or Apps, chosen with the arrows.
    QVERIFY(request(QStringLiteral("popover")));
    VERIFY_OR_SAY(
        waitFor({.role = QStringLiteral("push button"), .name = text("menu.status.quit")}));
    VERIFY_OR_SAY(
        clickOn({.role = QStringLiteral("push button"), .name = text("popover.cta.newStreak")}));
    const QString sites = text("streakEditor.new.type.site");
    const QString apps = text("streakEditor.new.type.app");
    const auto type = waitFor({.role = tabList, .name = text("streakEditor.new.type.title")});
    VERIFY_OR_SAY(type);
    QCOMPARE(tabs(*type), std::pair(QStringList{sites, apps}, QList<bool>{true, false}));
    // Its fields, named by their title or placeholder.
    VERIFY_OR_SAY(
        waitFor({.role = QStringLiteral("text"), .name = text("streakEditor.new.name.title")}));
    VERIFY_OR_SAY(waitFor(
        {.role = QStringLiteral("text"), .name = text("streakEditor.domains.placeholder")}));
    picture(QStringLiteral("new-streak"));
    VERIFY_OR_SAY(clickOn({.role = tab, .name = sites, .within = type}));
    // The arrow goes where the focus is, once the click has put it there.
    VERIFY_OR_SAY(waitForState({.role = tab, .name = sites, .within = type}, State::focused, true));
    QVERIFY(press(QStringLiteral("Right")));
    VERIFY_OR_SAY(waitForState({.role = tab, .name = apps, .within = type}, State::selected, true));
    QCOMPARE(tabs(*type), std::pair(QStringList{sites, apps}, QList<bool>{false, true}));
    VERIFY_OR_SAY(waitForState({.role = tab, .name = apps, .within = type}, State::focused, true));

    // The application chooser offers no browser, and its line says why.
    VERIFY_OR_SAY(
        clickOn({.role = QStringLiteral("push button"), .name = text("streakEditor.apps.choose")}));
    const Match why{.role = QStringLiteral("label"),
                    .name = text("streakEditor.apps.chooser.browsers")};
    VERIFY_OR_SAY(waitFor(why));
    VERIFY_OR_SAY(
        waitFor({.role = QStringLiteral("list item"), .name = QStringLiteral("Notes Probe")}));
    QVERIFY(
        !m_ui->find({.role = QStringLiteral("list item"), .name = QStringLiteral("Firefox ESR")}));
    picture(QStringLiteral("chooser"));
    QVERIFY(press(QStringLiteral("Escape")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_ui->find(why), stepTimeoutMs);

    // The allowance, once switched on: one tab per amount.
    const QString allowance = text("streakEditor.allowance.title");
    VERIFY_OR_SAY(clickOn({.role = checkBox, .name = allowance}));
    const auto amounts = waitFor({.role = tabList, .name = allowance});
    VERIFY_OR_SAY(amounts);
    QStringList amountNames;
    for (int minutes : {5, 15, 30, 60})
        amountNames << text("streakEditor.allowance.minutes").arg(minutes);
    QCOMPARE(tabs(*amounts), std::pair(amountNames, QList<bool>{false, true, false, false}));
    VERIFY_OR_SAY(clickOn({.role = tab, .name = amountNames[1], .within = amounts}));
    VERIFY_OR_SAY(waitForState({.role = tab, .name = amountNames[1], .within = amounts},
                               State::focused, true));
    QVERIFY(press(QStringLiteral("Right")));
    VERIFY_OR_SAY(waitForState({.role = tab, .name = amountNames[2], .within = amounts},
                               State::selected, true));
    QCOMPARE(tabs(*amounts), std::pair(amountNames, QList<bool>{false, false, true, false}));
    picture(QStringLiteral("allowance"));
    QVERIFY(press(QStringLiteral("Escape")));

    // The streak's editor: its time fields read the time they show.
    QVERIFY(request(QStringLiteral("stats")));
    VERIFY_OR_SAY(clickOn({.role = QStringLiteral("push button"),
                           .name = QStringLiteral("Feeds"),
                           .partialName = true}));
    const Match from{.role = QStringLiteral("spin box"),
                     .name = text("streakEditor.activeWindow.from")};
    const Match to{.role = QStringLiteral("spin box"),
                   .name = text("streakEditor.activeWindow.to")};
    for (const auto &[field, time] : {std::pair(from, fromTime), std::pair(to, toTime)}) {
        const auto found = waitFor(field);
        VERIFY_OR_SAY(found);
        QVERIFY2(time.match(m_ui->text(*found)).hasMatch(), qPrintable(m_ui->text(*found)));
        // No number besides: it was read as 0.
        QCOMPARE(m_ui->currentValue(*found), std::nullopt);
    }

    // Its mode rows: the chosen one reads checked, and a choice by keys moves it.
    const Match gentle{.role = checkBox, .name = text("streakEditor.mode.gentle")};
    const Match brutal{.role = checkBox, .name = text("streakEditor.mode.brutal")};
    VERIFY_OR_SAY(waitForState(gentle, State::checked, true));
    VERIFY_OR_SAY(waitForState(brutal, State::checked, false));
    // The rows come a few steps after the site's field in the keys' order.
    const Match site{.role = QStringLiteral("text"),
                     .name = text("streakEditor.domains.placeholder")};
    VERIFY_OR_SAY(clickOn(site));
    VERIFY_OR_SAY(waitForState(site, State::focused, true));
    VERIFY_OR_SAY(tabTo(brutal));
    QVERIFY(press(QStringLiteral("space")));
    VERIFY_OR_SAY(waitForState(brutal, State::checked, true));
    VERIFY_OR_SAY(waitForState(gentle, State::checked, false));
    picture(QStringLiteral("editor"));
}

void tst_FormAccessibilityOnX11::cleanupTestCase()
{
    m_ui.reset();
    m_desktop.reset();
    m_translations.reset();
}

int main(int argc, char **argv)
{
    return DesktopHarness::run<tst_FormAccessibilityOnX11>(
        argc, argv, {.applicationName = QStringLiteral("HalvexFormAccessibilityProbe")});
}

#include "tst_FormAccessibilityOnX11.moc"
