/*
 * Carries out test steps against the real binary. It writes a home's store through the
 * application's own persistence classes and reads it back over a separate read-only SQLite
 * connection. It launches the binary with accessibility forced on and drives it with xdotool and
 * the X server. Most steps poll with QTest::qWaitFor, so they wait on the live desktop instead of
 * sleeping for a fixed time. clickOn, scroll and openPopover work from the accessible tree and the
 * tray icon centre that launchReadable records.
 */
#include "HalvexSteps.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

#include "menubar/PopoverWindowController.h"
#include "model/AppSettings.h"
#include "model/ModelContext.h"
#include "model/PersistenceController.h"
#include "model/Streak.h"

using namespace halvex;

namespace testing::halvexSteps {

namespace {

// How long a click on the icon is given to map the popover before another.
constexpr int clickAnswerMs = 5000;

// A home past onboarding with these streaks, in the theme given by its raw
// value or the default.
bool writeHome(const QString &home, const QString &language,
               const QList<std::shared_ptr<Streak>> &streaks, const QString &theme = {})
{
    // These paths put the store file under home/.local/share; storedValue below looks for it under
    // the Halvex directory there. A degraded store means nothing could be written.
    PersistenceController store(false, {home + QStringLiteral("/.local/share"), home, {}});
    if (store.degraded())
        return false;
    ModelContext &context = store.mainContext();
    const auto settings = AppSettings::fetchOrCreate(context);
    // Marking first launch done is what puts the home past onboarding.
    settings->setFirstLaunchCompleted(true);
    // An empty language or theme leaves the stored default untouched.
    if (!language.isEmpty())
        settings->setLanguageRaw(language);
    if (!theme.isEmpty())
        settings->setThemeRaw(theme);
    for (const auto &streak : streaks)
        context.insert(streak);
    // Nothing is written until this save, and a result holding a value is the only sign of
    // success.
    return context.save().hasValue();
}

} // namespace

bool writeHomeWithStreaks(const QString &home, const QList<std::shared_ptr<Streak>> &streaks,
                          const QString &language)
{
    return writeHome(home, language, streaks);
}

bool writeHomePastOnboarding(const QString &home, const QString &language,
                             const QStringList &domains, const QString &theme)
{
    // The single streak is dated three days back from the current UTC time, so it reads as three
    // days in at whatever hour the test runs.
    return writeHome(
        home, language,
        {std::make_shared<Streak>(QUuid::createUuid(), QStringLiteral("Feeds"), StreakType::site,
                                  StrictnessMode::gentle, domains, QStringList{}, QStringList{},
                                  QDateTime::currentDateTimeUtc().addDays(-3))},
        theme);
}

bool writeHomeBlockingApplication(const QString &home, const QString &applicationId,
                                  const QString &modeRaw, const QString &language,
                                  const QString &theme)
{
    auto streak = std::make_shared<Streak>(QUuid::createUuid(), QStringLiteral("Distraction"),
                                           StreakType::app, StrictnessMode::gentle, QStringList{},
                                           QStringList{}, QStringList{applicationId},
                                           QDateTime::currentDateTimeUtc().addDays(-3));
    // An empty mode keeps the gentle mode passed to the constructor.
    if (!modeRaw.isEmpty())
        streak->setModeRaw(modeRaw);
    return writeHome(home, language, {std::move(streak)}, theme);
}

QString storedValue(const QString &home, const QString &sql)
{
    // A fixed connection name is used, so every QSqlDatabase copy must go out of scope, by the end
    // of the block below, before removeDatabase is called; otherwise Qt warns that the connection
    // is still in use.
    const QString connection = QStringLiteral("halvex-steps-probe");
    QString value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(home + QStringLiteral("/.local/share/Halvex/") +
                           PersistenceController::storeFileName);
        // The file is opened read-only, so the probe writes nothing to the file the running binary
        // holds open.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            // Only the first column of the first row is taken. A failed query, no row and a
            // missing file all leave the value empty.
            if (query.exec(sql) && query.next())
                value = query.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return value;
}

ReadableHalvex launchReadable(DesktopHarness &desktop, const QString &binary, int timeoutMs,
                              const QStringList &arguments, const QProcessEnvironment &environment)
{
    ReadableHalvex halvex;
    QProcessEnvironment extra = environment;
    // Qt's Linux accessibility is forced on in the child, so its tree appears on the bus without
    // any screen reader asking for it.
    extra.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    halvex.process =
        desktop.launch(binary, QStringList{QStringLiteral("--ui-test")} + arguments, extra);
    // Each early return leaves the later fields empty, and ready() reports that as not ready.
    if (!halvex.process)
        return halvex;
    auto ui = std::make_unique<AccessibleUi>(desktop.accessibilityBusAddress(),
                                             halvex.process->processId());
    // The tree is kept only once the application shows on the bus; until then the local ui is
    // dropped, so a caller never holds an unreadable tree.
    if (!QTest::qWaitFor([&] { return ui->application().has_value(); }, timeoutMs))
        return halvex;
    halvex.ui = std::move(ui);
    // This waits again with the full timeout, so a whole launch can take up to twice timeoutMs.
    // The centre of the icon's frame is where later clicks go.
    if (const auto icon = desktop.waitForTrayIcon(halvex.process->processId(), timeoutMs))
        halvex.iconCentre = desktop.frame(*icon).center();
    return halvex;
}

bool press(const DesktopHarness &desktop, const QString &keys)
{
    // Splitting on spaces turns "Down Return" into two key arguments for xdotool; an empty result
    // from runTool means failure.
    return desktop
        .runTool(QStringLiteral("xdotool"),
                 QStringList{QStringLiteral("key")} + keys.split(u' ', Qt::SkipEmptyParts))
        .has_value();
}

QString screenshotOnceSettled(const DesktopHarness &desktop, const QString &name, int settledGrabs,
                              int timeoutMs)
{
    QImage last;
    int alike = 0;
    const bool settled = QTest::qWaitFor(
        [&] {
            // Grabbing window 0, the root, captures the whole primary screen.
            QImage now = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            // Counts identical grabs in a row. With settledGrabs 2, grabs A, B, B, B give alike 0,
            // 0, 1, 2 and the wait stops at the fourth. The first grab is compared with a null
            // image, so the count starts at 0.
            alike = now == last ? alike + 1 : 0;
            last = std::move(now);
            return alike >= settledGrabs;
        },
        timeoutMs);
    if (!settled)
        qWarning("the screen kept changing before the picture %s", qPrintable(name));
    // The picture is taken even when the screen never settled, because a moving screen is still
    // worth seeing.
    return desktop.screenshot(name);
}

bool clickOn(const DesktopHarness &desktop, AccessibleUi &ui, const AccessibleUi::Match &match,
             int timeoutMs, qreal scale)
{
    // Accessible extents are in logical pixels. At scale 2, a box at (10,20) of size 30x40 becomes
    // (20,40) of size 60x80 in the screen pixels that xdotool uses.
    const auto inPixels = [scale](const QRect &logical) {
        return QRect(logical.topLeft() * scale, logical.size() * scale);
    };
    QRect box;
    const bool ready = QTest::qWaitFor(
        [&] {
            const std::optional<AccessibleUi::Element> element = ui.find(match);
            if (!element || !ui.isEnabled(*element))
                return false;
            const QRect whole = ui.extents(*element);
            // When the element is partly hidden, the wheel turns one notch over its clipping
            // ancestor: down when the element's centre lies below the centre of the shown area, up
            // otherwise. box is then reset, so two unclipped polls in a row are needed again
            // before a click.
            if (ui.visibleExtents(*element) != whole) {
                if (const auto area = ui.clippingAncestor(*element)) {
                    const QRect shown = ui.visibleExtents(*area);
                    scroll(desktop, inPixels(shown), whole.center().y() > shown.center().y());
                }
                box = {};
                return false;
            }
            // The element is ready only when two polls in a row give the same non-empty extents,
            // so a sliding window or a moving element is never clicked mid-motion.
            const QRect before = std::exchange(box, whole);
            return !box.isEmpty() && box == before;
        },
        timeoutMs);
    // Clicks the centre of the last stable box after converting it to pixels.
    return ready && desktop.click(inPixels(box).center());
}

void scroll(const DesktopHarness &desktop, const QRect &area, bool down)
{
    const QPoint at = area.center();
    // X maps the wheel to buttons 4 (up) and 5 (down).
    desktop.runTool(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), down ? QStringLiteral("5") : QStringLiteral("4")});
}

bool popoverIsOpen(const DesktopHarness &desktop, qint64 processIdentifier)
{
    // A window matches only by owning process and the popover's content size, so the process's
    // other windows do not count.
    return desktop
        .findWindow(
            {.processIdentifier = processIdentifier, .size = PopoverWindowController::contentSize})
        .has_value();
}

bool openPopover(const DesktopHarness &desktop, AccessibleUi &ui, qint64 processIdentifier,
                 const QPoint &iconCentre, const QString &quitName, int timeoutMs)
{
    const AccessibleUi::Match quit{.role = QStringLiteral("push button"), .name = quitName};
    const auto isOpen = [&] { return popoverIsOpen(desktop, processIdentifier); };
    // One deadline covers every click and every wait below.
    QDeadlineTimer deadline(timeoutMs);
    // Each pass either clicks a popover seen closed or, when it is open, waits for the quit button
    // until the deadline. Success needs the popover still open after the button was found; if it
    // closed in the meantime, the loop goes round and may click again.
    while (!deadline.hasExpired()) {
        // The icon is clicked only when the popover is seen closed, since a click on an open
        // popover would close it.
        if (!isOpen()) {
            if (!desktop.click(iconCentre))
                return false;
            (void)QTest::qWaitFor(isOpen, clickAnswerMs);
            continue;
        }
        // Open: readable once the accessibility bus has caught up, unless it closes again.
        if (QTest::qWaitFor([&] { return !isOpen() || ui.find(quit); },
                            int(deadline.remainingTime())) &&
            isOpen())
            return true;
    }
    // The deadline passed without the popover being both open and readable.
    return false;
}

} // namespace testing::halvexSteps
