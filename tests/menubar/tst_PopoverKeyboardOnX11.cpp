// The real halvex binary's popover worked from the keyboard alone, as its
// user meets it: where the keyboard focus is comes from the accessibility
// bus (AT-SPI's focused state), which window has it from the window
// manager (_NET_ACTIVE_WINDOW). Keys go through xdotool.
#include <memory>

#include <QDateTime>
#include <QFile>
#include <QTest>
#include <QUuid>

#include "AccessibleUi.h"
#include "HalvexSteps.h"
#include "model/ModelContext.h"
#include "model/PersistenceController.h"
#include "model/Streak.h"

using namespace halvex;
using testing::AccessibleUi;

namespace {

const QString binary = QStringLiteral(HALVEX_BINARY);
constexpr int stepTimeoutMs = 20000;
const QString button = QStringLiteral("push button");
// Beside the site streak the home starts with: one that blocks an
// application, whose edit screen has the chooser's button.
const QString games = QStringLiteral("Games");
const QString feeds = QStringLiteral("Feeds");

} // namespace

class tst_PopoverKeyboardOnX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theChooserGivesTheFocusBackToThePopover_data();
    void theChooserGivesTheFocusBackToThePopover();
    void theDeleteConfirmationHoldsTheKeys();
    void cleanupTestCase();

private:
    using Element = AccessibleUi::Element;

    // The element with the keyboard focus once it is another than `before`;
    // none when the focus did not move in time.
    std::optional<Element> focusMovedFrom(const std::optional<Element> &before);
    // Presses the keys and waits for the focus to move.
    std::optional<Element> pressAndFollow(const QString &keys);
    // Tabs until the focus is on the element of that name; false when it is never.
    bool tabTo(const QString &name);
    // The popover open, on whatever screen it shows.
    bool ensurePopover();
    std::optional<Element> waitFor(const AccessibleUi::Match &match);
    bool activeWindowIsHalvex() const;
    QString shown(const QString &what);
    bool press(const QString &keys) const { return testing::halvexSteps::press(m_desktop, keys); }

    testing::DesktopHarness m_desktop;
    QProcess *m_halvex = nullptr;
    std::unique_ptr<AccessibleUi> m_ui;
    QPoint m_iconCentre;
};

void tst_PopoverKeyboardOnX11::initTestCase()
{
    QVERIFY2(QFile::exists(binary), qPrintable(binary));
    for (const QString &piece : {m_desktop.startWindowManager(), m_desktop.startAccessibilityBus(),
                                 m_desktop.startTrayHost()})
        QVERIFY2(piece.isEmpty(), qPrintable(piece));
    for (const char *which : {"One", "Two"}) {
        QVERIFY(m_desktop.writeDesktopFile(QStringLiteral("org.example.Probe") + which,
                                           QStringLiteral("Probe ") + which,
                                           QStringLiteral("HalvexProbe") + which));
    }
    QVERIFY(testing::halvexSteps::writeHomePastOnboarding(m_desktop.homePath()));
    {
        PersistenceController store(
            false,
            {m_desktop.homePath() + QStringLiteral("/.local/share"), m_desktop.homePath(), {}});
        QVERIFY(!store.degraded());
        store.mainContext().insert(std::make_shared<Streak>(
            QUuid::createUuid(), games, StreakType::app, StrictnessMode::gentle, QStringList{},
            QStringList{}, QStringList{QStringLiteral("org.example.Blocked")},
            QDateTime::currentDateTimeUtc().addDays(-5)));
        QVERIFY(store.mainContext().save().hasValue());
    }

    auto launched = testing::halvexSteps::launchReadable(m_desktop, binary, stepTimeoutMs);
    const bool ready = launched.ready();
    m_halvex = launched.process;
    m_ui = std::move(launched.ui);
    VERIFY_OR_TELL(ready, m_halvex ? m_desktop.logEndOf(m_halvex) : QStringLiteral("no halvex"));
    m_iconCentre = launched.iconCentre;
}

std::optional<AccessibleUi::Element>
tst_PopoverKeyboardOnX11::focusMovedFrom(const std::optional<Element> &before)
{
    std::optional<Element> now;
    if (QTest::qWaitFor(
            [&] {
                return (now = m_ui->find({.states = {AccessibleUi::State::focused}})).has_value() &&
                       now != before;
            },
            stepTimeoutMs))
        return now;
    return std::nullopt;
}

std::optional<AccessibleUi::Element> tst_PopoverKeyboardOnX11::pressAndFollow(const QString &keys)
{
    const std::optional<Element> before = m_ui->find({.states = {AccessibleUi::State::focused}});
    return press(keys) ? focusMovedFrom(before) : std::nullopt;
}

bool tst_PopoverKeyboardOnX11::tabTo(const QString &name)
{
    for (int i = 0; i < 40; ++i) {
        const auto focused = pressAndFollow(QStringLiteral("Tab"));
        if (!focused)
            return false;
        if (m_ui->name(*focused) == name)
            return true;
    }
    return false;
}

bool tst_PopoverKeyboardOnX11::ensurePopover()
{
    return testing::halvexSteps::popoverIsOpen(m_desktop, m_halvex->processId()) ||
           testing::halvexSteps::openPopover(m_desktop, *m_ui, m_halvex->processId(), m_iconCentre,
                                             QStringLiteral("Quit Halvex"), stepTimeoutMs);
}

std::optional<AccessibleUi::Element>
tst_PopoverKeyboardOnX11::waitFor(const AccessibleUi::Match &match)
{
    std::optional<Element> found;
    (void)QTest::qWaitFor([&] { return (found = m_ui->find(match)).has_value(); }, stepTimeoutMs);
    return found;
}

bool tst_PopoverKeyboardOnX11::activeWindowIsHalvex() const
{
    const auto active = m_desktop.activeWindow();
    return active &&
           m_desktop.findWindows({.processIdentifier = m_halvex->processId()}).contains(*active);
}

QString tst_PopoverKeyboardOnX11::shown(const QString &what)
{
    (void)m_desktop.screenshot(QStringLiteral("popover-keyboard-failed"));
    return what + QStringLiteral("; on screen:\n") + m_ui->dump() +
           QStringLiteral("halvex said:\n") + m_desktop.logEndOf(m_halvex);
}

void tst_PopoverKeyboardOnX11::theChooserGivesTheFocusBackToThePopover_data()
{
    // The keys that close the chooser, after the search field took "Probe":
    // the first match becomes current, the second is chosen.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("added"); // the identifier the streak gains, if any
    QTest::newRow("Escape") << "Escape"
                            << "";
    QTest::newRow("confirmed") << "Down Down Return"
                               << "org.example.ProbeTwo";
}

void tst_PopoverKeyboardOnX11::theChooserGivesTheFocusBackToThePopover()
{
    QFETCH(QString, keys);
    QFETCH(QString, added);
    const AccessibleUi::Match choose{.role = button, .name = QStringLiteral("Choose apps")};
    VERIFY_OR_TELL(ensurePopover(), shown(QStringLiteral("no popover")));
    if (!m_ui->find(choose))
        VERIFY_OR_TELL(
            testing::halvexSteps::clickOn(m_desktop, *m_ui,
                                          {.role = button, .name = QStringLiteral("Edit ") + games},
                                          stepTimeoutMs),
            shown(QStringLiteral("no row to edit")));
    VERIFY_OR_TELL(waitFor(choose), shown(QStringLiteral("no chooser button")));
    QTRY_VERIFY_WITH_TIMEOUT(activeWindowIsHalvex(), stepTimeoutMs);
    VERIFY_OR_TELL(tabTo(choose.name), shown(QStringLiteral("Tab never reached the button")));
    QVERIFY(press(QStringLiteral("space")));
    const auto chooser =
        waitFor({.role = QStringLiteral("dialog"), .name = QStringLiteral("Choose applications")});
    VERIFY_OR_TELL(chooser, shown(QStringLiteral("no chooser")));
    // Its search field has the keys; only the two probes stay listed.
    QTRY_VERIFY_WITH_TIMEOUT(m_ui->find({.role = QStringLiteral("text"),
                                         .within = chooser,
                                         .states = {AccessibleUi::State::focused}}),
                             stepTimeoutMs);
    QVERIFY(m_desktop.runTool(QStringLiteral("xdotool"),
                              {QStringLiteral("type"), QStringLiteral("Probe")}));
    QTRY_VERIFY_WITH_TIMEOUT(
        m_ui->findAll({.role = QStringLiteral("list item"), .within = chooser}).size() == 2,
        stepTimeoutMs);

    QVERIFY(press(keys));
    QTRY_VERIFY_WITH_TIMEOUT(!m_ui->find({.role = QStringLiteral("dialog")}), stepTimeoutMs);
    if (!added.isEmpty())
        VERIFY_OR_TELL(waitFor({.role = QStringLiteral("label"), .name = added}),
                       shown(QStringLiteral("nothing added")));
    // The popover is the active window again, its button that opened the
    // chooser focused, and Tab walks on inside it.
    QTRY_VERIFY_WITH_TIMEOUT(activeWindowIsHalvex(), stepTimeoutMs);
    QVERIFY(testing::halvexSteps::popoverIsOpen(m_desktop, m_halvex->processId()));
    const auto back = focusMovedFrom(std::nullopt);
    VERIFY_OR_TELL(back, shown(QStringLiteral("nothing has the focus")));
    QCOMPARE(m_ui->roleName(*back) + u' ' + m_ui->name(*back), button + u' ' + choose.name);
    const QRect popover = m_desktop.frame(*m_desktop.activeWindow());
    for (const QString &key : {QStringLiteral("Tab"), QStringLiteral("shift+Tab")}) {
        const auto next = pressAndFollow(key);
        VERIFY_OR_TELL(next, shown(key + QStringLiteral(" moved nothing")));
        QVERIFY2(popover.contains(m_ui->extents(*next)),
                 qPrintable(m_ui->name(*next) + QStringLiteral(" is outside the popover")));
    }
    (void)testing::halvexSteps::screenshotOnceSettled(
        m_desktop, QStringLiteral("popover-keyboard-after-chooser-") + QTest::currentDataTag(), 4,
        stepTimeoutMs);
}

void tst_PopoverKeyboardOnX11::theDeleteConfirmationHoldsTheKeys()
{
    VERIFY_OR_TELL(ensurePopover(), shown(QStringLiteral("no popover")));
    // Back to the list, where the popover's keys start.
    if (const auto back = m_ui->find({.role = button, .name = QStringLiteral("Back")}))
        QVERIFY(m_desktop.click(m_ui->centre(*back)));
    const AccessibleUi::Match more{.role = button, .name = QStringLiteral("More for ") + games};
    VERIFY_OR_TELL(waitFor(more), shown(QStringLiteral("no list")));
    QTRY_VERIFY_WITH_TIMEOUT(activeWindowIsHalvex(), stepTimeoutMs);

    // Tab to the row's "more" button, then its menu's Delete: Edit, Pause,
    // (a separator), Delete.
    VERIFY_OR_TELL(tabTo(more.name), shown(QStringLiteral("Tab never reached ") + more.name));
    QVERIFY(press(QStringLiteral("space Down Down Down Return")));

    // The confirmation has the focus, on Cancel, and keeps it.
    const auto cancel = waitFor({.role = button, .name = QStringLiteral("Cancel")});
    VERIFY_OR_TELL(cancel, shown(QStringLiteral("no confirmation")));
    const auto card = m_ui->parent(*cancel);
    QVERIFY(card);
    const auto remove =
        waitFor({.role = button, .name = QStringLiteral("Delete streak"), .within = card});
    QVERIFY(remove);
    QTRY_VERIFY_WITH_TIMEOUT(m_ui->find({.states = {AccessibleUi::State::focused}}) == cancel,
                             stepTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_ui->isEnabled(*remove), stepTimeoutMs);
    const QList<Element> inside = m_ui->findAll({.within = card});
    for (const QString &key : {QStringLiteral("Tab"), QStringLiteral("shift+Tab")}) {
        for (int i = 0; i < 10; ++i) {
            const auto next = pressAndFollow(key);
            VERIFY_OR_TELL(next, shown(key + QStringLiteral(" moved nothing")));
            VERIFY_OR_TELL(inside.contains(*next),
                           shown(key + QStringLiteral(" went to ") + m_ui->name(*next)));
        }
    }
    (void)testing::halvexSteps::screenshotOnceSettled(
        m_desktop, QStringLiteral("popover-keyboard-delete-confirmation"), 4, stepTimeoutMs);

    // Ten each way: on Cancel again. Return there changes nothing, and the
    // focus is back on the "more" button.
    QCOMPARE(m_ui->find({.states = {AccessibleUi::State::focused}}), cancel);
    QVERIFY(press(QStringLiteral("Return")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_ui->find({.role = button, .name = QStringLiteral("Cancel")}),
                             stepTimeoutMs);
    const auto returned = focusMovedFrom(cancel);
    VERIFY_OR_TELL(returned && m_ui->name(*returned) == more.name,
                   shown(QStringLiteral("the focus is elsewhere")));

    // Again, and Return on Delete: only that streak goes; the other is
    // neither deleted nor paused.
    QVERIFY(press(QStringLiteral("space Down Down Down Return")));
    VERIFY_OR_TELL(waitFor({.role = button, .name = QStringLiteral("Cancel")}),
                   shown(QStringLiteral("no confirmation")));
    const auto armed = waitFor({.role = button, .name = QStringLiteral("Delete streak")});
    QVERIFY(armed);
    QTRY_VERIFY_WITH_TIMEOUT(m_ui->isEnabled(*armed), stepTimeoutMs);
    const auto onDelete = pressAndFollow(QStringLiteral("Tab"));
    QVERIFY(onDelete && m_ui->name(*onDelete) == QStringLiteral("Delete streak"));
    QVERIFY(press(QStringLiteral("Return")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_ui->find(more), stepTimeoutMs);
    QVERIFY(!m_ui->find({.role = button, .name = QStringLiteral("Cancel")}));
    QVERIFY(waitFor({.role = button, .name = QStringLiteral("Edit ") + feeds}));
    QVERIFY(m_ui->find(
        {.role = button, .name = QStringLiteral("Pause %1 for 1\u00a0hour").arg(feeds)}));
    QVERIFY(!m_ui->find({.role = button, .name = QStringLiteral("Resume ") + feeds}));
    // The focus is on the list that is left.
    const auto onList = focusMovedFrom(onDelete);
    VERIFY_OR_TELL(onList && m_ui->name(*onList) == QStringLiteral("Edit ") + feeds,
                   shown(QStringLiteral("the focus is elsewhere")));
}

void tst_PopoverKeyboardOnX11::cleanupTestCase()
{
    m_ui.reset();
}

int main(int argc, char **argv)
{
    return testing::DesktopHarness::run<tst_PopoverKeyboardOnX11>(argc, argv);
}

#include "tst_PopoverKeyboardOnX11.moc"
