// The real halvex binary with its data folder on a small filesystem of the
// test's own that the test fills, as a full disk: an edit, a setting and a
// panel's step back are told within seconds where they were made (an edit
// in the popover in the popover, with no notification over it), reach the
// store without a restart once there is room again, and a quit with a
// change still not stored asks first: safe from the keyboard, and gone
// once the change is stored. Screenshots go under $HALVEX_SCREENSHOT_DIR.
#include <memory>

#include <QDir>
#include <QFile>
#include <QTest>

#include "AccessibleUi.h"
#include "ForegroundScene.h"
#include "HalvexSteps.h"
#include "OwnNamespaces.h"
#include "Screenshots.h"

using testing::AccessibleUi;

namespace {

const testing::ForegroundScene::Application own{QStringLiteral("org.example.UnsavedProbe"),
                                                QStringLiteral("Unsaved probe"),
                                                QStringLiteral("HalvexUnsavedProbe")};
const QString binary = QStringLiteral(HALVEX_BINARY);
constexpr int stepTimeoutMs = 20000;
// Told within seconds; stored within a retry or four once there is room.
constexpr int toldTimeoutMs = 10000;
constexpr int storedTimeoutMs = 20000;
const QString button = QStringLiteral("push button");
const QString notStored = QStringLiteral("Your changes are not stored yet.");
const QString quitAnyway = QStringLiteral("Quit anyway");
const QString keepRunning = QStringLiteral("Keep Halvex running");

// A small filesystem mounted over a folder by the test itself: a tmpfs, or
// where that is refused a loop file with ext4. Unmounted when it goes,
// whatever the test did meanwhile; mounted in the test's own namespace, so
// that a killed test leaves no mount behind either.
class SmallFilesystem final {
public:
    SmallFilesystem() = default;
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;
    ~SmallFilesystem()
    {
        if (!m_mountPoint.isEmpty())
            testing::runToEnd("umount", {"-l", m_mountPoint});
        if (!m_image.isEmpty())
            QFile::remove(m_image);
    }

    // Why it could not be mounted; empty when it is.
    QString mount(const QString &folder, int megabytes)
    {
        if (!QDir().mkpath(folder))
            return "cannot make " + folder;
        const QString size = QString::number(megabytes) + 'm';
        QString why =
            testing::runToEnd("mount", {"-t", "tmpfs", "-o", "size=" + size, "tmpfs", folder});
        if (!why.isEmpty()) {
            m_image = folder + ".img";
            for (const auto &[program, arguments] :
                 std::initializer_list<std::pair<QString, QStringList>>{
                     {"truncate", {"-s", size, m_image}},
                     {"mkfs.ext4", {"-q", "-F", m_image}},
                     {"mount", {"-o", "loop", m_image, folder}}}) {
                if (const QString failed = testing::runToEnd(program, arguments); !failed.isEmpty())
                    return "tmpfs: " + why + "; loop file: " + failed;
            }
        }
        m_mountPoint = folder;
        m_filler = folder + "/filler";
        return {};
    }

    // Takes every byte left; why not, empty when it did.
    QString fill() const
    {
        QFile file(m_filler);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return file.errorString();
        const QByteArray block(64 * 1024, 'x');
        while (file.write(block) == block.size()) {
        }
        // The last bytes, below a block.
        while (file.write("x", 1) == 1) {
        }
        return file.size() > 0 ? QString() : file.errorString();
    }
    bool free() const { return QFile::remove(m_filler); }

private:
    QString m_mountPoint;
    QString m_image;
    QString m_filler;
};

} // namespace

class tst_UnsavedChangesOnX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void anEditInThePopoverIsToldThere();
    void anEditIsToldInTheEditor();
    void aSettingIsToldInSettings();
    void aStepBackIsToldInANotification();
    void everythingIsStoredOnceThereIsRoom();
    void quittingWithAChangeNotStoredAsks();
    void aQuestionAnsweredByTheStoreGoes();
    void cleanupTestCase();

private:
    using Match = AccessibleUi::Match;

    // The real binary, its accessible tree and its tray icon.
    void startHalvex();
    // Weekly recap switched in Settings, told as not stored.
    void changeASettingNotStored();
    // The power button's question, with the focus where it opens.
    void askToQuit();
    int notStoredNotifications() const;
    bool waitFor(const Match &match, int timeoutMs = stepTimeoutMs);
    bool clickOn(const Match &match);
    bool openPopover();
    // What the notification server showed: the history after closing all.
    QByteArray notificationsShown() const;
    // A value read from the store file by a connection of the test's own.
    QString stored(const QString &sql) const;
    void shoot(const QString &name) const;

    testing::DesktopHarness m_desktop;
    // After the harness: unmounted before the home goes.
    SmallFilesystem m_dataFolder;
    testing::ForegroundScene m_scene{m_desktop, own};
    QProcess *m_halvex = nullptr;
    std::unique_ptr<AccessibleUi> m_ui;
    QPoint m_iconCentre;
    QString m_why;
};

bool tst_UnsavedChangesOnX11::waitFor(const Match &match, int timeoutMs)
{
    if (m_ui && QTest::qWaitFor([&] { return m_ui->find(match).has_value(); }, timeoutMs))
        return true;
    // Longer than a failure message may be: the whole tree goes to a file.
    const QString folder = testing::screenshots::directory();
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/unsaved-accessible-tree.txt"));
    if (m_ui && file.open(QIODevice::WriteOnly))
        file.write(m_ui->dump().toUtf8());
    m_why = QStringLiteral("no %1 '%2'; on screen:\n%3\nhalvex said:\n%4")
                .arg(match.role, match.name, m_ui ? m_ui->dump() : QString(),
                     m_desktop.logEndOf(m_halvex));
    return false;
}

bool tst_UnsavedChangesOnX11::clickOn(const Match &match)
{
    if (testing::halvexSteps::clickOn(m_desktop, *m_ui, match, stepTimeoutMs))
        return true;
    // Says what was on screen instead.
    (void)waitFor(match, 0);
    m_why.prepend(QStringLiteral("could not click: "));
    return false;
}

bool tst_UnsavedChangesOnX11::openPopover()
{
    if (testing::halvexSteps::openPopover(m_desktop, *m_ui, m_halvex->processId(), m_iconCentre,
                                          QStringLiteral("Quit Halvex"), stepTimeoutMs))
        return true;
    m_why = QStringLiteral("the popover did not open: ") + m_desktop.logEndOf(m_halvex);
    return false;
}

QByteArray tst_UnsavedChangesOnX11::notificationsShown() const
{
    (void)m_desktop.runTool(QStringLiteral("dunstctl"), {QStringLiteral("close-all")});
    return m_desktop.runTool(QStringLiteral("dunstctl"), {QStringLiteral("history")})
        .value_or(QByteArray());
}

QString tst_UnsavedChangesOnX11::stored(const QString &sql) const
{
    return testing::halvexSteps::storedValue(m_desktop.homePath(), sql);
}

void tst_UnsavedChangesOnX11::shoot(const QString &name) const
{
    QVERIFY(!testing::halvexSteps::screenshotOnceSettled(
                 m_desktop, QStringLiteral("unsaved-") + name, 8, stepTimeoutMs)
                 .isEmpty());
}

void tst_UnsavedChangesOnX11::initTestCase()
{
    QVERIFY2(QFile::exists(binary), qPrintable(binary));
    // The store's folder on a filesystem of 4 MiB; never skipped: without
    // one, nothing here could be shown.
    const QString mounted =
        m_dataFolder.mount(m_desktop.homePath() + QStringLiteral("/.local/share/Halvex"), 4);
    QVERIFY2(mounted.isEmpty(), qPrintable(mounted));
    const QString why = m_scene.setUp({.title = QStringLiteral("distraction"),
                                       .size = QSize(800, 500),
                                       .background = QColor(0x8a3b1f),
                                       .text = QStringLiteral("Endless feed")});
    QVERIFY2(why.isEmpty(), qPrintable(why));
    for (const QString &piece : {m_desktop.startAccessibilityBus(), m_desktop.startTrayHost(),
                                 m_desktop.startNotificationServer()})
        QVERIFY2(piece.isEmpty(), qPrintable(piece));
    QVERIFY(testing::halvexSteps::writeHomeBlockingApplication(
        m_desktop.homePath(), testing::ForegroundScene::distraction().id));
    QVERIFY(m_scene.bringToFront(m_scene.ownApp()));
    startHalvex();
    QCOMPARE(stored(QStringLiteral("SELECT modeRaw FROM Streak")), QStringLiteral("gentle"));
    QCOMPARE(m_dataFolder.fill(), QString());
}

void tst_UnsavedChangesOnX11::startHalvex()
{
    auto launched = testing::halvexSteps::launchReadable(m_desktop, binary, stepTimeoutMs);
    const bool ready = launched.ready();
    m_halvex = launched.process;
    m_ui = std::move(launched.ui);
    VERIFY_OR_TELL(ready, m_halvex ? m_desktop.logEndOf(m_halvex) : QStringLiteral("no halvex"));
    m_iconCentre = launched.iconCentre;
}

int tst_UnsavedChangesOnX11::notStoredNotifications() const
{
    return int(notificationsShown().count("Changes not stored yet"));
}

void tst_UnsavedChangesOnX11::anEditIsToldInTheEditor()
{
    QVERIFY2(openPopover(), qPrintable(m_why));
    QVERIFY2(clickOn({.role = button, .name = QStringLiteral("Statistics")}), qPrintable(m_why));
    QVERIFY2(clickOn({.role = button, .name = QStringLiteral("Distraction"), .partialName = true}),
             qPrintable(m_why));
    QVERIFY2(waitFor({.role = QStringLiteral("filler"), .name = QStringLiteral("Streak")}),
             qPrintable(m_why));
    // Nothing to tell before the change.
    QVERIFY(!m_ui->find({.name = notStored, .partialName = true}));
    QVERIFY2(clickOn({.name = QStringLiteral("Brutal")}), qPrintable(m_why));
    QVERIFY2(waitFor({.role = QStringLiteral("label"),
                      .name = notStored + QStringLiteral(" The disk is full."),
                      .partialName = true},
                     toldTimeoutMs),
             qPrintable(m_why));
    shoot(QStringLiteral("1-editor"));
    QCOMPARE(stored(QStringLiteral("SELECT modeRaw FROM Streak")), QStringLiteral("gentle"));
    QVERIFY2(clickOn({.role = button, .name = QStringLiteral("Close")}), qPrintable(m_why));
}

void tst_UnsavedChangesOnX11::anEditInThePopoverIsToldThere()
{
    const int notifiedBefore = notStoredNotifications();
    QVERIFY2(openPopover(), qPrintable(m_why));
    QVERIFY2(
        clickOn({.role = button, .name = QStringLiteral("Edit Distraction"), .partialName = true}),
        qPrintable(m_why));
    const Match milestones{.role = QStringLiteral("check box"),
                           .name = QStringLiteral("Milestone notifications")};
    QVERIFY2(waitFor(milestones), qPrintable(m_why));
    QVERIFY(!m_ui->find({.name = notStored, .partialName = true}));
    QVERIFY2(clickOn(milestones), qPrintable(m_why));
    QVERIFY2(waitFor({.role = QStringLiteral("label"),
                      .name = notStored + QStringLiteral(" The disk is full."),
                      .partialName = true},
                     toldTimeoutMs),
             qPrintable(m_why));
    // Told in the view it was made in, beside its Back button.
    QVERIFY(m_ui->find({.role = button, .name = QStringLiteral("Back")}));
    shoot(QStringLiteral("1b-popover-edit"));
    // Not over the popover as well: a notification would be posted as the
    // line shows, and reach the server within moments.
    QVERIFY2(!QTest::qWaitFor([&] { return notStoredNotifications() > notifiedBefore; }, 3000),
             "a notification was sent as well");
    QCOMPARE(stored(QStringLiteral("SELECT notificationsEnabled FROM Streak")),
             QStringLiteral("1"));
    // Stored once there is room, so that the next change is news again.
    QVERIFY(m_dataFolder.free());
    QTRY_COMPARE_WITH_TIMEOUT(stored(QStringLiteral("SELECT notificationsEnabled FROM Streak")),
                              QStringLiteral("0"), storedTimeoutMs);
    QCOMPARE(m_dataFolder.fill(), QString());
    QVERIFY2(clickOn({.role = button, .name = QStringLiteral("Back")}), qPrintable(m_why));
    QVERIFY(testing::halvexSteps::press(m_desktop, QStringLiteral("Escape")));
}

void tst_UnsavedChangesOnX11::aSettingIsToldInSettings()
{
    QVERIFY2(openPopover(), qPrintable(m_why));
    QVERIFY2(clickOn({.role = button, .name = QStringLiteral("Settings")}), qPrintable(m_why));
    QVERIFY2(clickOn({.role = button, .name = QStringLiteral("Theme")}), qPrintable(m_why));
    // System, Light, Dark: menus are not on the accessibility bus, so the keyboard picks.
    QVERIFY(testing::halvexSteps::press(m_desktop, QStringLiteral("Down Down Down Return")));
    QVERIFY2(waitFor({.role = QStringLiteral("label"), .name = notStored, .partialName = true},
                     toldTimeoutMs),
             qPrintable(m_why));
    shoot(QStringLiteral("2-settings"));
    QCOMPARE(stored(QStringLiteral("SELECT themeRaw FROM AppSettings")), QStringLiteral("auto"));
    QVERIFY(testing::halvexSteps::press(m_desktop, QStringLiteral("Escape")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_ui->find({.role = button, .name = QStringLiteral("Language")}),
                             stepTimeoutMs);
}

void tst_UnsavedChangesOnX11::aStepBackIsToldInANotification()
{
    (void)notificationsShown();
    const QRect helper = m_desktop.frame(*m_desktop.findWindow(
        {.windowClass = testing::ForegroundScene::distraction().windowClass}));
    QVERIFY(m_desktop.click(helper.topLeft() + QPoint(60, 60)));
    const Match stepBack{.role = button, .name = QStringLiteral("Step back")};
    QVERIFY2(waitFor(stepBack), qPrintable(m_why));
    QVERIFY2(clickOn(stepBack), qPrintable(m_why));
    QTRY_VERIFY_WITH_TIMEOUT(
        m_desktop.runTool(QStringLiteral("dunstctl"),
                          {QStringLiteral("count"), QStringLiteral("displayed")}) !=
            std::optional<QByteArray>("0\n"),
        toldTimeoutMs);
    shoot(QStringLiteral("3-notification"));
    const QByteArray shown = notificationsShown();
    QVERIFY2(shown.contains("Changes not stored yet") && shown.contains("The disk is full."),
             shown.constData());
    QCOMPARE(stored(QStringLiteral("SELECT outcomeRaw FROM TriggerEvent")), QString());
}

void tst_UnsavedChangesOnX11::everythingIsStoredOnceThereIsRoom()
{
    QVERIFY(m_dataFolder.free());
    QTRY_COMPARE_WITH_TIMEOUT(stored(QStringLiteral("SELECT modeRaw || ' ' || "
                                                    "(SELECT themeRaw FROM AppSettings) || ' ' || "
                                                    "(SELECT outcomeRaw FROM TriggerEvent) "
                                                    "FROM Streak")),
                              QStringLiteral("brutal dark stepBack"), storedTimeoutMs);
    QCOMPARE(stored(QStringLiteral("SELECT notificationsEnabled FROM Streak")),
             QStringLiteral("0"));
    // The notification that told of the wait says they are stored now.
    QTRY_VERIFY_WITH_TIMEOUT(notificationsShown().contains("Changes saved"), toldTimeoutMs);
}

void tst_UnsavedChangesOnX11::changeASettingNotStored()
{
    QVERIFY2(openPopover(), qPrintable(m_why));
    QVERIFY2(clickOn({.role = button, .name = QStringLiteral("Settings")}), qPrintable(m_why));
    QVERIFY2(clickOn({.role = QStringLiteral("check box"), .name = QStringLiteral("Weekly recap")}),
             qPrintable(m_why));
    QVERIFY2(waitFor({.role = QStringLiteral("label"), .name = notStored, .partialName = true},
                     toldTimeoutMs),
             qPrintable(m_why));
    QVERIFY(testing::halvexSteps::press(m_desktop, QStringLiteral("Escape")));
}

void tst_UnsavedChangesOnX11::askToQuit()
{
    QVERIFY2(openPopover(), qPrintable(m_why));
    QVERIFY2(clickOn({.role = button, .name = QStringLiteral("Quit Halvex")}), qPrintable(m_why));
    QVERIFY2(waitFor({.role = button, .name = quitAnyway}), qPrintable(m_why));
    QVERIFY(m_ui->find({.role = QStringLiteral("label"),
                        .name = QStringLiteral("If you quit now, these changes are lost."),
                        .partialName = true}));
    // The keys go to the question, and there to the choice that keeps the changes.
    QVERIFY2(
        waitFor({.role = button, .name = keepRunning, .states = {AccessibleUi::State::focused}}),
        qPrintable(m_why));
    const auto question = m_desktop.findWindow(
        {.title = QStringLiteral("Halvex"), .processIdentifier = m_halvex->processId()});
    QVERIFY(question);
    QTRY_COMPARE_WITH_TIMEOUT(m_desktop.activeWindow(), question, stepTimeoutMs);
}

void tst_UnsavedChangesOnX11::quittingWithAChangeNotStoredAsks()
{
    QCOMPARE(m_dataFolder.fill(), QString());
    changeASettingNotStored();
    if (QTest::currentTestFailed())
        return;

    // Return at once keeps Halvex running: the question goes, Halvex stays.
    askToQuit();
    if (QTest::currentTestFailed())
        return;
    shoot(QStringLiteral("4-quit-question"));
    QVERIFY(testing::halvexSteps::press(m_desktop, QStringLiteral("Return")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_ui->find({.role = button, .name = quitAnyway}), stepTimeoutMs);
    QCOMPARE(m_halvex->state(), QProcess::Running);

    // Tab to Quit anyway and a key: the change is lost, as the question said,
    // and the run ends with the status that says so.
    askToQuit();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(testing::halvexSteps::press(m_desktop, QStringLiteral("Tab")));
    QVERIFY2(
        waitFor({.role = button, .name = quitAnyway, .states = {AccessibleUi::State::focused}}),
        qPrintable(m_why));
    QVERIFY(testing::halvexSteps::press(m_desktop, QStringLiteral("KP_Enter")));
    QVERIFY2(m_halvex->waitForFinished(stepTimeoutMs), qPrintable(m_desktop.logEndOf(m_halvex)));
    QCOMPARE(m_halvex->exitCode(), 1);
    QVERIFY(m_desktop.logEndOf(m_halvex).contains(QStringLiteral("not stored")));
    QVERIFY(m_dataFolder.free());
    QCOMPARE(stored(QStringLiteral("SELECT weeklyDigestEnabled FROM AppSettings")),
             QStringLiteral("1"));
}

void tst_UnsavedChangesOnX11::aQuestionAnsweredByTheStoreGoes()
{
    // Started with room, as a store on a full disk could not be opened.
    startHalvex();
    QCOMPARE(m_dataFolder.fill(), QString());
    changeASettingNotStored();
    askToQuit();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_dataFolder.free());
    // Stored at the next try: nothing is lost any more, and the quit asked
    // for goes on rather than the question staying with words now untrue.
    QVERIFY2(m_halvex->waitForFinished(toldTimeoutMs), qPrintable(m_desktop.logEndOf(m_halvex)));
    QCOMPARE(m_halvex->exitCode(), 0);
    QCOMPARE(stored(QStringLiteral("SELECT weeklyDigestEnabled FROM AppSettings")),
             QStringLiteral("0"));
}

void tst_UnsavedChangesOnX11::cleanupTestCase()
{
    m_ui.reset();
}

int main(int argc, char **argv)
{
    // The small filesystem goes with the test, also when it is killed.
    testing::enterOwnNamespaces(argc, argv);
    return testing::DesktopHarness::run<tst_UnsavedChangesOnX11>(argc, argv, {own.windowClass});
}

#include "tst_UnsavedChangesOnX11.moc"
