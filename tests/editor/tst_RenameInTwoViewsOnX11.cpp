// One streak open twice in the real halvex binary: in the streak editor,
// opened from the Statistics window's row, and in the popover's edit
// screen, opened before either rename. A rename in one shows in the other's
// Name field, read over the accessibility bus, and a key typed there
// extends the new name in the store, read by a read-only connection of the
// test's own. Screenshots go under $HALVEX_SCREENSHOT_DIR.
#include <memory>
#include <optional>

#include <QFile>
#include <QTest>

#include "AccessibleUi.h"
#include "HalvexSteps.h"

using testing::AccessibleUi;

namespace {

const QString binary = QStringLiteral(HALVEX_BINARY);
constexpr int stepTimeoutMs = 20000;
const QString button = QStringLiteral("push button");
// The edit screen's button back to the list.
const QString back = QStringLiteral("Back");
const QString nameSql = QStringLiteral("SELECT name FROM Streak");

} // namespace

class tst_RenameInTwoViewsOnX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aRenameShowsInTheOtherView_data();
    void aRenameShowsInTheOtherView();
    void cleanupTestCase();

private:
    using Element = AccessibleUi::Element;

    // The Name field of the editor, or of the popover's edit screen, while on screen.
    std::optional<Element> nameField(bool inEditor);
    // What that field reads once it reads `expected`, or when the time is
    // up: the tree is walked until the field shows, then only its text is read.
    QString nameShown(bool inEditor, const QString &expected);
    // Clicks the field, then presses the keys and types the text into it.
    bool typeInto(bool inEditor, const QString &keys, const QString &text);
    // The popover open, once the push button of this name shows in it.
    bool ensurePopover(const QString &showing);
    bool clickOn(const AccessibleUi::Match &match);
    QString stored() const
    {
        return testing::halvexSteps::storedValue(m_desktop.homePath(), nameSql);
    }
    QString said() const;

    testing::DesktopHarness m_desktop;
    testing::halvexSteps::ReadableHalvex m_halvex;
    AccessibleUi *m_ui = nullptr;
};

void tst_RenameInTwoViewsOnX11::initTestCase()
{
    QVERIFY2(QFile::exists(binary), qPrintable(binary));
    for (const QString &piece : {m_desktop.startWindowManager(), m_desktop.startAccessibilityBus(),
                                 m_desktop.startTrayHost()})
        QVERIFY2(piece.isEmpty(), qPrintable(piece));
    // One site streak, "Feeds".
    QVERIFY(testing::halvexSteps::writeHomePastOnboarding(m_desktop.homePath()));
    m_halvex = testing::halvexSteps::launchReadable(m_desktop, binary, stepTimeoutMs);
    VERIFY_OR_SAY(m_halvex.ready());
    m_ui = m_halvex.ui.get();

    // The editor from the Statistics window's row, then the popover's edit
    // screen of the same streak: both built before anything is renamed.
    VERIFY_OR_SAY(ensurePopover(QStringLiteral("Quit Halvex")));
    VERIFY_OR_SAY(clickOn({.role = button, .name = QStringLiteral("Statistics")}));
    VERIFY_OR_SAY(clickOn({.role = button, .name = QStringLiteral("Feeds"), .partialName = true}));
    QCOMPARE(nameShown(true, QStringLiteral("Feeds")), QStringLiteral("Feeds"));
    VERIFY_OR_SAY(ensurePopover(QStringLiteral("Quit Halvex")));
    VERIFY_OR_SAY(clickOn({.role = button, .name = QStringLiteral("Edit Feeds")}));
    QCOMPARE(nameShown(false, QStringLiteral("Feeds")), QStringLiteral("Feeds"));
}

std::optional<AccessibleUi::Element> tst_RenameInTwoViewsOnX11::nameField(bool inEditor)
{
    const auto fields = [this](const std::optional<Element> &within) {
        return m_ui->findAll(
            {.role = QStringLiteral("text"), .name = QStringLiteral("Name"), .within = within});
    };
    const std::optional<Element> editor =
        m_ui->find({.role = QStringLiteral("filler"), .name = QStringLiteral("Streak")});
    const QList<Element> editors = editor ? fields(editor) : QList<Element>();
    for (const Element &field : inEditor ? editors : fields(std::nullopt)) {
        if (inEditor || !editors.contains(field))
            return field;
    }
    return std::nullopt;
}

QString tst_RenameInTwoViewsOnX11::nameShown(bool inEditor, const QString &expected)
{
    std::optional<Element> field;
    if (!QTest::qWaitFor([&] { return (field = nameField(inEditor)).has_value(); }, stepTimeoutMs))
        return QStringLiteral("(no Name field)");
    QString shown;
    (void)QTest::qWaitFor([&] { return (shown = m_ui->text(*field)) == expected; }, stepTimeoutMs);
    return shown;
}

bool tst_RenameInTwoViewsOnX11::typeInto(bool inEditor, const QString &keys, const QString &text)
{
    const std::optional<Element> field = nameField(inEditor);
    return field && m_desktop.click(m_ui->centre(*field)) &&
           QTest::qWaitFor([&] { return m_ui->hasState(*field, AccessibleUi::State::focused); },
                           stepTimeoutMs) &&
           testing::halvexSteps::press(m_desktop, keys) &&
           m_desktop.runTool(QStringLiteral("xdotool"), {QStringLiteral("type"), text}).has_value();
}

bool tst_RenameInTwoViewsOnX11::ensurePopover(const QString &showing)
{
    const qint64 process = m_halvex.process->processId();
    return testing::halvexSteps::popoverIsOpen(m_desktop, process) ||
           testing::halvexSteps::openPopover(m_desktop, *m_ui, process, m_halvex.iconCentre,
                                             showing, stepTimeoutMs);
}

bool tst_RenameInTwoViewsOnX11::clickOn(const AccessibleUi::Match &match)
{
    return testing::halvexSteps::clickOn(m_desktop, *m_ui, match, stepTimeoutMs);
}

QString tst_RenameInTwoViewsOnX11::said() const
{
    (void)m_desktop.screenshot(QStringLiteral("rename-two-views-failed"));
    return QStringLiteral("; on screen:\n") + (m_halvex.ui ? m_halvex.ui->dump() : QString()) +
           QStringLiteral("halvex said:\n") +
           (m_halvex.process ? m_desktop.logEndOf(m_halvex.process) : QString());
}

void tst_RenameInTwoViewsOnX11::aRenameShowsInTheOtherView_data()
{
    QTest::addColumn<bool>("inEditor"); // where the rename is made
    QTest::addColumn<QString>("renamed");
    QTest::addColumn<QString>("key");
    QTest::newRow("in the editor") << true << "Feeds Plus"
                                   << "!";
    QTest::newRow("in the popover") << false << "Feeds Two"
                                    << "?";
}

void tst_RenameInTwoViewsOnX11::aRenameShowsInTheOtherView()
{
    QFETCH(bool, inEditor);
    QFETCH(QString, renamed);
    QFETCH(QString, key);
    // The popover closes as the editor takes the click; it opens again on
    // the edit screen it showed.
    if (!inEditor)
        VERIFY_OR_SAY(ensurePopover(back));
    VERIFY_OR_SAY(typeInto(inEditor, QStringLiteral("ctrl+a"), renamed));
    QTRY_COMPARE_WITH_TIMEOUT(stored(), renamed, stepTimeoutMs);

    if (inEditor)
        VERIFY_OR_SAY(ensurePopover(back));
    QCOMPARE(nameShown(!inEditor, renamed), renamed);
    QVERIFY(!testing::halvexSteps::screenshotOnceSettled(
                 m_desktop,
                 QStringLiteral("rename-two-views-followed-") +
                     (inEditor ? QStringLiteral("in-popover") : QStringLiteral("in-editor")),
                 4, stepTimeoutMs)
                 .isEmpty());

    // One key at the end of the other view's field extends the new name.
    VERIFY_OR_SAY(typeInto(!inEditor, QStringLiteral("End"), key));
    QTRY_COMPARE_WITH_TIMEOUT(stored(), renamed + key, stepTimeoutMs);
}

void tst_RenameInTwoViewsOnX11::cleanupTestCase()
{
    m_ui = nullptr;
    m_halvex.ui.reset();
}

int main(int argc, char **argv)
{
    return testing::DesktopHarness::run<tst_RenameInTwoViewsOnX11>(argc, argv);
}

#include "tst_RenameInTwoViewsOnX11.moc"
