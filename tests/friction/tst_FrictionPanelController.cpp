/*
 * Tests the controller that puts up the friction panel and one dimmed backdrop per screen, on an
 * offscreen desktop of two screens described in main. Each test builds a Desk. Its controller is
 * made on first use over a streak fixture, with a fake activation-policy backend, a list of
 * frontmost-window frames the test fills in, and a screen grabber that returns a plain colour.
 * Triggers go through the fixture's engine and arrive only on a later event pass, so tests process
 * events before they check anything. The pure helpers targetScreenIndex, chainTransients and
 * panelFrame are checked directly from data rows. Reduced motion is on by default so windows come
 * and go at once; tests that turn it off drive the named window animations to their end by hand.
 */
#include <algorithm>
#include <map>
#include <memory>

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "OffscreenScreens.h"

#include "FakeActivationPolicy.h"
#include "FakeSystemAppearance.h"
#include "FrictionFixture.h"
#include "friction/BlurOverlayWindow.h"
#include "friction/FrictionPanel.h"
#include "friction/FrictionPanelController.h"
#include "kit/ActivationPolicyCoordinator.h"
#include "model/AppSettings.h"
#include "ui/Environment.h"
#include "ui/Motion.h"
#include "ui/ThemeController.h"
#include "ui/TranslationLoader.h"

using namespace halvex;

// QTest::addColumn and QFETCH over QList<QRect> need the type registered as a metatype; without it
// the data-driven tests do not compile.
Q_DECLARE_METATYPE(QList<QRect>)

namespace {

// The two screens of the offscreen desktop (see main): the primary screen
// on the right comes first, a small one on its left second.
const QRect leftScreen(0, 0, 800, 600);
// Both rectangles must equal the geometry main gives the offscreen screens, because tests compare
// panel and overlay positions against them and build targetScreen rows from them.
const QRect rightScreen(800, 0, 1280, 800);
// Every grabbed screen is filled with this colour, so an overlay's pixel can be predicted: black
// at 0.28 keeps 0.72 of each channel, turning 200 and 100 into 144 and 72.
const QColor desktopColour(200, 100, 50);

// A controller over a streak fixture, with the panel's own collaborators.
struct Desk : frictiontest::StreakFixture {
    // The mode string and the count of three go straight to StreakFixture; tests pass "firm" where
    // they need its countdown.
    explicit Desk(const QString &mode = "gentle")
        : StreakFixture(mode, 3)
    {}
    FrictionPanelController &controller()
    {
        // The controller is built lazily, so a test can set windows, settings or motion first;
        // each later call returns the same instance.
        if (!m_controller) {
            // The frames provider captures this and returns windows when called, so changes to
            // desk.windows made after construction still reach the controller.
            m_controller =
                std::make_unique<FrictionPanelController>(FrictionPanelController::Services{
                    services(), theme, translations, policy, [this] { return windows; },
                    [](QScreen *screen) {
                        // Each screen grab is a solid image the size of the screen's geometry, so
                        // what an overlay shows never depends on the offscreen framebuffer.
                        QImage image(screen->geometry().size(), QImage::Format_RGB32);
                        image.fill(desktopColour);
                        return image;
                    }});
            // Appends every panelActiveSubject value to sent in order, so tests can assert the
            // whole true/false sequence and not only the last state.
            QObject::connect(m_controller.get(), &FrictionPanelController::panelActiveSubject,
                             m_controller.get(), [this](bool active) { sent << active; });
        }
        return *m_controller;
    }
    // Sends a new trigger through the engine and lets it arrive.
    std::shared_ptr<TriggerEvent> trigger()
    {
        // addEvent stores the event through the fixture; processEvents then lets the queued
        // delivery reach the controller before the event is handed back to the test.
        auto event = addEvent();
        engine.sendTrigger(event);
        QCoreApplication::processEvents();
        return event;
    }
    qsizetype storedEvents()
    {
        // Counts the TriggerEvent rows the main context fetches; value() assumes the fetch
        // succeeded.
        return persistence.mainContext().fetch<TriggerEvent>().value().size();
    }
    std::shared_ptr<TriggerEvent> shownEvent()
    {
        auto *vm = controller().activeViewModel();
        // Null when no view model is active, so tests can compare against an expected event or
        // against nothing.
        return vm ? vm->event() : nullptr;
    }
    int visibleWindows() const
    {
        int n = 0;
        // Counts only visible top-level panels and overlays: with two screens a panel that is up
        // counts as three, one panel and two overlays.
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->isVisible() &&
                 (qobject_cast<FrictionPanel *>(w) || qobject_cast<BlurOverlayWindow *>(w));
        return n;
    }

    testing::FakeSystemAppearance appearance;
    ThemeController theme{appearance};
    TranslationLoader translations;
    std::shared_ptr<testing::FakeActivationPolicy> backend =
        std::make_shared<testing::FakeActivationPolicy>();
    // The coordinator wraps the fake backend, so tests read both the hold count from policy and
    // the policy last set from backend.
    fennimar::ActivationPolicyCoordinator policy{backend};
    QList<QRect> windows;
    QList<bool> sent; // every value sent on panelActiveSubject
    // Held by unique_ptr so the controller is destroyed with the Desk and only created when
    // controller() is first called.
    std::unique_ptr<FrictionPanelController> m_controller;
};

// Lets queued deliveries and the ends of reduced animations run.
void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Runs every window animation of the controller to its end.
void finishWindowAnimations()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Only animations named "halvex.friction.window" are advanced; setting the current time to
        // the total duration makes each one finish as if it had run.
        for (auto *a : w->findChildren<QAbstractAnimation *>("halvex.friction.window"))
            a->setCurrentTime(a->totalDuration());
    }
}

} // namespace

class tst_FrictionPanelController : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Every test starts with reduced motion; a test that needs real fades turns it off in its
        // own body, after init has run.
        Motion::setReduceMotion(true);
        // The cursor is put inside leftScreen so every test starts with the mouse in the same
        // known place.
        QCursor::setPos(10, 10);
    }
    // Flushes windows left to deleteLater, so the next test's count of top-level windows does not
    // see the previous test's panel or overlays.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void targetScreen_data()
    {
        QTest::addColumn<QList<QRect>>("windows");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QPoint>("mouse");
        QTest::addColumn<int>("expected");
        const QList<QRect> two{leftScreen, rightScreen};
        const QPoint onLeft(5, 5), onRight(900, 5), nowhere(-50, -50);
        // The only screen wins even though the window lies entirely outside it.
        QTest::newRow("one screen")
            << QList<QRect>{{5000, 5000, 10, 10}} << QList<QRect>{leftScreen} << onLeft << 0;
        // The window spans x 700 to 1100: 100 px lie on leftScreen and 300 on rightScreen, so
        // index 1 wins even with the mouse on the left.
        QTest::newRow("window mostly on the right")
            << QList<QRect>{{700, 0, 400, 300}} << two << onLeft << 1;
        // The window spans x 700 to 900, 100 px on each screen; the tie goes to the first screen
        // although the mouse is on the second.
        QTest::newRow("equal halves: the first screen")
            << QList<QRect>{{700, 0, 200, 300}} << two << onRight << 0;
        // Only the larger window decides: the 500 by 500 one sits on the right screen, so the
        // small one on the left does not count.
        QTest::newRow("the largest window counts")
            << QList<QRect>{{0, 0, 100, 100}, {900, 0, 500, 500}} << two << onLeft << 1;
        // Two windows of equal area: the first in the list decides, giving the left screen even
        // with the mouse on the right.
        QTest::newRow("equal windows: the first")
            << QList<QRect>{{0, 0, 100, 100}, {900, 0, 100, 100}} << two << onRight << 0;
        QTest::newRow("windowless: under the mouse") << QList<QRect>{} << two << onRight << 1;
        QTest::newRow("window off screen: under the mouse")
            << QList<QRect>{{-900, -900, 100, 100}} << two << onRight << 1;
        // The mouse at -50,-50 is on no screen and there is no window, so the result falls back to
        // the primary index passed in.
        QTest::newRow("mouse nowhere: the primary") << QList<QRect>{} << two << nowhere << 1;
        // With no screens the result is empty, and value_or turns it into -1.
        QTest::newRow("no screens")
            << QList<QRect>{{0, 0, 10, 10}} << QList<QRect>{} << onLeft << -1;
    }
    void targetScreen()
    {
        QFETCH(QList<QRect>, windows);
        QFETCH(QList<QRect>, screens);
        QFETCH(QPoint, mouse);
        // The trailing 1 is passed as the primary's index, which in the two-screen list is
        // rightScreen.
        QTEST(FrictionPanelController::targetScreenIndex(windows, screens, mouse, 1).value_or(-1),
              "expected");
    }

    void presentsPanelOverEveryScreen()
    {
        // Guards that main's two offscreen screens exist, since all the geometry checks below
        // assume them.
        QCOMPARE(QGuiApplication::screens().size(), 2);
        Desk desk;
        // The window lies wholly on rightScreen, so the panel must go there even though the cursor
        // from init is on the left.
        desk.windows = {{850, 100, 600, 400}};
        desk.controller().start();
        desk.trigger();

        FrictionPanel *panel = desk.controller().activePanel();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->screen()->geometry(), rightScreen);
        const QRect available = panel->screen()->availableGeometry();
        // QRect::center rounds down: for a 1280 by 800 area at x 800 it gives 1439,399, and +1
        // reaches the true centre 1440,400; if the available area is the whole screen, a 520 by
        // 420 panel then sits at 1180,190.
        QCOMPARE(panel->geometry(), QRect(available.center().x() + 1 - 260,
                                          available.center().y() + 1 - 210, 520, 420));
        const Qt::WindowFlags flags = panel->windowFlags();
        QVERIFY(flags.testFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool));

        const QList<BlurOverlayWindow *> overlays = desk.controller().activeOverlays();
        QCOMPARE(overlays.size(), 2);
        // One overlay per screen, in the order of QGuiApplication::screens(), each covering its
        // screen exactly.
        QCOMPARE(overlays[0]->geometry(), QGuiApplication::screens()[0]->geometry());
        QCOMPARE(overlays[1]->geometry(), QGuiApplication::screens()[1]->geometry());
        for (BlurOverlayWindow *overlay : overlays) {
            QVERIFY(overlay->isVisible());
            QVERIFY(overlay->windowFlags().testFlags(Qt::WindowTransparentForInput |
                                                     Qt::WindowDoesNotAcceptFocus));
            // The screen as it was, darkened by black at 0.28.
            const QColor dimmed = overlay->image().pixelColor(40, 40);
            // A tolerance of 2 absorbs rounding in the blend of 144 and 72.
            QVERIFY2(qAbs(dimmed.red() - 144) <= 2 && qAbs(dimmed.green() - 72) <= 2,
                     qPrintable(dimmed.name()));
        }
        QVERIFY(desk.controller().isPanelActive());
        QCOMPARE(desk.sent, QList<bool>{true});
        // One hold on the policy for the shown panel, and the fake backend reports regular while
        // it is held.
        QCOMPARE(desk.policy.refCount(), 1);
        QCOMPARE(desk.backend->policy, fennimar::ActivationPolicy::regular);
    }

    // What the window manager is told of the order, which it keeps by
    // itself: each window belongs (is transient) to the one below it, the
    // panel to the backdrop it stands on, that one to the other screen's.
    void eachWindowBelongsToTheOneBelowIt_data()
    {
        QTest::addColumn<QRect>("window");         // the blocked application's
        QTest::addColumn<QList<QRect>>("screens"); // of each window, from the panel down
        // The window is on rightScreen: the panel and its backdrop there come first, and that
        // backdrop belongs to leftScreen's.
        QTest::newRow("on the primary screen")
            << QRect(850, 100, 600, 400) << QList<QRect>{rightScreen, rightScreen, leftScreen};
        // Mirrored case: the panel goes to leftScreen, so the chain runs left, left, then right.
        QTest::newRow("on the other screen")
            << QRect(50, 50, 500, 400) << QList<QRect>{leftScreen, leftScreen, rightScreen};
    }
    void eachWindowBelongsToTheOneBelowIt()
    {
        QFETCH(QRect, window);
        Desk desk;
        desk.windows = {window};
        desk.controller().present(desk.addEvent());
        QList<QRect> screens;
        // Follows transientParent from the panel's window until a window has none, recording each
        // window's screen.
        for (QWindow *w = desk.controller().activePanel()->windowHandle(); w;
             w = w->transientParent())
            screens << w->screen()->geometry();
        QTEST(screens, "screens");
    }

    // Screens come and go while the panel is up, and its windows are held
    // again in a new order: each hold leaves a line from the lowest window
    // to the panel, the windows left out belonging to none, and no window
    // its own transient ancestor at any moment (Qt would walk it for good).
    void eachHoldLinksALine_data()
    {
        QTest::addColumn<QStringList>("holds"); // each from the bottom up
        QTest::newRow("the panel's screen, the third, unplugged")
            << QStringList{"O1 O2 O3 P", "O2 O1 P"};
        QTest::newRow("the first of three unplugged") << QStringList{"O1 O2 O3 P", "O2 O3 P"};
        QTest::newRow("unplugged, plugged in and unplugged again")
            << QStringList{"O1 O2 O3 P", "O2 O1 P", "O2 O4 O1 P", "O2 O1 P"};
        QTest::newRow("one screen left, then three")
            << QStringList{"O1 O2 P", "O1 P", "O2 O3 O1 P"};
        QTest::newRow("turned over") << QStringList{"O1 O2 O3 P", "P O3 O2 O1"};
        QTest::newRow("the panel alone after its step back") << QStringList{"O1 O2 P", "P"};
    }
    void eachHoldLinksALine()
    {
        QFETCH(QStringList, holds);
        std::map<QString, std::unique_ptr<QWindow>> windows;
        // The window's name and its transient ancestors', up to a repeat.
        const auto line = [](QWindow *window) {
            QStringList names;
            // The walk stops as soon as a name shows up twice, so a transient cycle ends it and
            // shows up as a repeated last name.
            for (; window; window = window->transientParent()) {
                names << window->objectName();
                if (names.count(names.last()) > 1)
                    break;
            }
            return names;
        };
        QStringList loops;
        QList<QWindow *> before;
        for (const QString &hold : holds) {
            const QStringList names = hold.split(' ');
            QList<QWindow *> order;
            for (const QString &name : names) {
                // operator[] makes an empty slot for a new name; a window is created once and
                // reused in later holds, so chainTransients relinks existing windows, and std::map
                // keeps the reference valid.
                std::unique_ptr<QWindow> &window = windows[name];
                if (!window) {
                    window = std::make_unique<QWindow>();
                    window->setObjectName(name);
                    // After each single parent change every window's line is checked for a repeat,
                    // so a cycle that only exists halfway through relinking is caught too.
                    connect(window.get(), &QWindow::transientParentChanged, this, [&] {
                        for (const auto &[_, w] : windows) {
                            if (const QStringList up = line(w.get()); up.count(up.last()) > 1)
                                loops << up.join(" < ");
                        }
                    });
                }
                order << window.get();
            }
            // The previous hold's order is passed with the new one; the first hold gets an empty
            // list.
            FrictionPanelController::chainTransients(before, order);
            for (const auto &[name, window] : windows) {
                // A window missing from this hold gets indexOf -1, first(0) is empty and its
                // expected line is its name alone; for "O1 O2 O3 P" the panel expects "P < O3 < O2
                // < O1".
                QStringList below = names.first(names.indexOf(name) + 1);
                std::reverse(below.begin(), below.end());
                QCOMPARE(line(window.get()).join(" < "),
                         below.isEmpty() ? name : below.join(" < "));
            }
            before = order;
        }
        QVERIFY2(loops.isEmpty(), qPrintable(loops.value(0)));
    }

    void subscribesOnceToUndecidedEvents()
    {
        Desk desk;
        desk.controller().start();
        // A second start must not subscribe again: one trigger giving a single true shows one
        // delivery.
        desk.controller().start();
        auto decided = desk.addEvent();
        // An event that already has an outcome is sent but must bring up nothing.
        decided->setOutcomeRaw("stepBack");
        desk.engine.sendTrigger(decided);
        QCoreApplication::processEvents();
        QVERIFY(desk.sent.isEmpty());
        auto event = desk.trigger();
        QCOMPARE(desk.sent, QList<bool>{true});
        QCOMPARE(desk.shownEvent(), event);

        // stop then dismiss adds one false; the trigger after that adds nothing, because the
        // controller no longer listens.
        desk.controller().stop();
        desk.controller().dismiss(false);
        desk.trigger();
        QCOMPARE(desk.sent, (QList<bool>{true, false}));
    }

    void newerTriggerReplacesTheOpenPanel()
    {
        Desk desk("firm");
        desk.controller().start();
        auto first = desk.trigger();
        QPointer<FrictionViewModel> firstModel = desk.controller().activeViewModel();
        desk.scheduler.advance(1);
        firstModel->requestOpenAnyway(); // the firm countdown runs
        auto second = desk.addEvent();
        desk.engine.sendTrigger(second);
        QCoreApplication::processEvents(); // delivered: the first panel goes
        QVERIFY(firstModel->isCancelled());
        settle(); // faded out: the second comes up
        QCOMPARE(desk.shownEvent(), second);
        // True for the first panel, false as it goes, true for the second; refCount 1 shows the
        // hold was handed over, neither doubled nor dropped.
        QCOMPARE(desk.sent, (QList<bool>{true, false, true}));
        QCOMPARE(desk.policy.refCount(), 1);

        // The replaced panel's countdown ends without a word: no outcome for
        // its event, and the panel now up stays.
        desk.scheduler.advance(60);
        QCOMPARE(first->outcomeRaw(), QString());
        QCOMPARE(desk.recorded, QStringList{});
        QCOMPARE(desk.shownEvent(), second);
        // Three visible windows are the second panel and its two overlays, so nothing of the first
        // one is left showing.
        QCOMPARE(desk.visibleWindows(), 3);
    }

    void onlyTheNewestWaitingTriggerSurvives()
    {
        // Real fades, so a trigger can arrive while the first panel is fading out and be held as
        // pendingEvent.
        Motion::setReduceMotion(false);
        Desk desk;
        desk.controller().start();
        desk.trigger();
        // Finishing the rise lets the first panel stand fully up before the second trigger starts
        // its fade-out.
        finishWindowAnimations();
        QPointer<FrictionPanel> firstPanel = desk.controller().activePanel();
        auto second = desk.addEvent();
        desk.engine.sendTrigger(second);
        QCoreApplication::processEvents();
        QVERIFY(desk.controller().isAnimating());
        QCOMPARE(desk.controller().pendingEvent(), second);

        auto third = desk.addEvent();
        desk.engine.sendTrigger(third);
        QCoreApplication::processEvents(); // its own dismissal has nothing to fade
        QCoreApplication::processEvents();
        QCOMPARE(desk.shownEvent(), third);
        QVERIFY2(firstPanel && firstPanel->isVisible(), "the first panel is still fading");

        finishWindowAnimations(); // the first fade ends and finds nothing waiting
        QCoreApplication::processEvents();
        QCOMPARE(desk.shownEvent(), third);
        QVERIFY(!desk.controller().pendingEvent());
        QVERIFY(!firstPanel || !firstPanel->isVisible());
        // Besides the true for the first panel and the true for the third, the two falls are the
        // first panel's dismissal and the dropped second's.
        QCOMPARE(desk.sent, (QList<bool>{true, false, false, true}));
        // The second never came up: it is no panel of the user's.
        QCOMPARE(desk.storedEvents(), 2);
        QVERIFY(second->isDeleted());
    }

    void panelRisesWhileItFadesIn()
    {
        Motion::setReduceMotion(false);
        Desk desk;
        desk.controller().present(desk.addEvent());
        FrictionPanel *panel = desk.controller().activePanel();
        const QRect final = FrictionPanelController::panelFrame(panel->screen());
        // The panel starts 40 px below its final frame and fully transparent, and its overlays are
        // transparent too, until the 350 ms animation ends.
        QCOMPARE(panel->pos(), final.topLeft() + QPoint(0, 40));
        QCOMPARE(panel->windowOpacity(), 0.0);
        for (auto *overlay : desk.controller().activeOverlays())
            QCOMPARE(overlay->windowOpacity(), 0.0);
        auto *rise = panel->findChild<QAbstractAnimation *>("halvex.friction.window");
        QCOMPARE(rise->totalDuration(), 350);
        finishWindowAnimations();
        QCOMPARE(panel->pos(), final.topLeft());
        QCOMPARE(panel->windowOpacity(), 1.0);
        for (auto *overlay : desk.controller().activeOverlays())
            QCOMPARE(overlay->windowOpacity(), 1.0);
    }

    void dismissingAtStopPresentsNothing_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("waiting");
        QTest::newRow("nothing shown") << false << false;
        QTest::newRow("panel up") << true << false;
        QTest::newRow("trigger waiting") << true << true;
    }
    void dismissingAtStopPresentsNothing()
    {
        QFETCH(bool, shown);
        QFETCH(bool, waiting);
        // Real fades, so the "trigger waiting" row can queue its second trigger behind the first
        // panel's fade.
        Motion::setReduceMotion(false);
        Desk desk;
        desk.controller().start();
        if (shown)
            desk.trigger();
        if (waiting)
            desk.trigger();    // the first panel starts fading, the second waits
        // This extra acquire means refCount 1 after the dismissal proves the controller released
        // exactly its own hold.
        desk.policy.acquire(); // another window's hold stays
        desk.controller().dismiss(false);
        QCOMPARE(desk.sent.last(), false);
        QVERIFY(!desk.controller().pendingEvent());
        QVERIFY(!desk.controller().isPanelActive());
        QCOMPARE(desk.policy.refCount(), 1);
        finishWindowAnimations();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(desk.visibleWindows(), 0);
        QVERIFY(!desk.controller().activePanel());
        // In the waiting row only the first trigger ever came up, so there is exactly one true
        // whenever something was shown.
        QCOMPARE(desk.sent.count(true), int(shown));
        // The one that waited never came up, and is not kept.
        QCOMPARE(desk.storedEvents(), int(shown));
    }

    // Only its buttons answer the panel: a close request leaves it up; a
    // window gone any other way takes its overlays along, undecided.
    void panelWindowGoingAway_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("staysUp");
        QTest::newRow("close request") << "close" << true;
        QTest::newRow("hidden") << "hide" << false;
        QTest::newRow("destroyed") << "delete" << false;
    }
    void panelWindowGoingAway()
    {
        QFETCH(QString, how);
        QFETCH(bool, staysUp);
        Desk desk;
        desk.controller().start();
        auto event = desk.trigger();
        FrictionPanel *panel = desk.controller().activePanel();
        QVERIFY(panel);
        QCOMPARE(desk.visibleWindows(), 3);
        // close() returning false shows the close event was refused, leaving the panel up.
        if (how == "close")
            QVERIFY(!panel->close());
        else if (how == "hide")
            panel->hide();
        else
            delete panel;
        settle();
        // Deleted windows must leave topLevelWidgets before visibleWindows counts them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(desk.visibleWindows(), staysUp ? 3 : 0);
        QCOMPARE(desk.controller().isPanelActive(), staysUp);
        QCOMPARE(desk.controller().activeOverlays().isEmpty(), !staysUp);
        QCOMPARE(desk.policy.refCount(), staysUp ? 1 : 0);
        QVERIFY(event->outcomeRaw().isEmpty());
        QVERIFY(desk.recorded.isEmpty());
        // Gone, the next trigger still brings a panel up.
        if (!staysUp) {
            desk.trigger();
            settle();
            QVERIFY(desk.controller().activePanel());
            QCOMPARE(desk.visibleWindows(), 3);
        }
    }

    void outcomeThenDismissal()
    {
        Desk desk;
        desk.controller().start();
        auto event = desk.trigger();
        desk.scheduler.advance(1);
        auto *stepBack = desk.controller().activePanel()->findChild<QAbstractButton *>(
            "friction.button.stepBack");
        QTest::mouseClick(stepBack, Qt::LeftButton);
        QCOMPARE(event->outcomeRaw(), QString("stepBack"));
        QCOMPARE(desk.workspace.hideRequests.size(), 1);
        QVERIFY(desk.controller().isPanelActive());
        // The backdrop steps aside for the step (a covered browser would not
        // show the page it goes back to); the card stays until it is done.
        QVERIFY(desk.controller().activeOverlays().isEmpty());
        // The panel alone is still visible, since its overlays went away at the click.
        QCOMPARE(desk.visibleWindows(), 1);
        // 0.3 s on the scheduler lets the step finish; the later processEvents lets the panel's
        // window actually hide.
        desk.scheduler.advance(0.3);
        QVERIFY(!desk.controller().isPanelActive());
        QCoreApplication::processEvents();
        QCOMPARE(desk.visibleWindows(), 0);
        QCOMPARE(desk.policy.refCount(), 0);
        // Exactly two changes: regular when the panel came up, accessory when its hold was
        // released.
        QCOMPARE(desk.backend->changes, (QList{fennimar::ActivationPolicy::regular,
                                               fennimar::ActivationPolicy::accessory}));
        // The engine's resend of the decided event brings nothing up.
        QCOMPARE(desk.sent, (QList<bool>{true, false}));
    }

    // Another launch asks us to show ourselves: a panel up, or about to
    // come up, takes the request, and the focus unless its step back has
    // the application in front.
    void aRequestToComeForward_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("takesTheFocus");
        QTest::newRow("nothing up") << "none" << false << false;
        QTest::newRow("a panel up") << "up" << true << true;
        QTest::newRow("a newer trigger waits for the fade") << "waiting" << true << false;
        QTest::newRow("its step back under way") << "stepping back" << true << false;
    }
    void aRequestToComeForward()
    {
        QFETCH(QString, state);
        QFETCH(bool, takesTheFocus);
        // Fades matter only in the waiting row, where a second trigger must queue behind the first
        // panel's fade; the other rows keep windows instant.
        Motion::setReduceMotion(state != "waiting");
        Desk desk;
        desk.controller().start();
        if (state != "none")
            desk.trigger();
        if (state == "waiting") {
            finishWindowAnimations();
            desk.trigger();
            QVERIFY(desk.controller().isAnimating() && desk.controller().pendingEvent());
        }
        if (state == "stepping back") {
            desk.scheduler.advance(1);
            QTest::mouseClick(desk.controller().activePanel()->findChild<QAbstractButton *>(
                                  "friction.button.stepBack"),
                              Qt::LeftButton);
            QVERIFY(desk.controller().isPanelActive());
        }
        // Another window has the focus meanwhile.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        // bringPanelForward reports whether a panel, shown or waiting, took the request.
        QTEST(desk.controller().bringPanelForward(), "answered");
        if (takesTheFocus) {
            QTRY_COMPARE(QApplication::activeWindow(), desk.controller().activePanel());
        } else {
            settle();
            QCOMPARE(QApplication::activeWindow(), &other);
        }
    }

    void followsTheChosenLanguageAndTheme()
    {
        Desk desk;
        // The settings live in the fixture's main context, which the controller reads when it
        // presents and keeps following afterwards.
        auto settings = AppSettings::fetchOrCreate(desk.persistence.mainContext());
        settings->setThemeRaw("dark");
        settings->setLanguageRaw("de");
        desk.controller().present(desk.addEvent());
        auto *stepBack = desk.controller().activePanel()->findChild<QAbstractButton *>(
            "friction.button.stepBack");
        QCOMPARE(stepBack->text(), QString("Zurückgehen"));
        QCOMPARE(Environment::applicationAppearance(), Appearance::dark);
        settings->setLanguageRaw("fr");
        settings->setThemeRaw("light");
        QCoreApplication::processEvents(); // the language change reaches every window
        QCOMPARE(stepBack->text(), QString("Revenir en arrière"));
        QCOMPARE(Environment::applicationAppearance(), Appearance::light);
    }
};

// The JSON lists "right" first, which the comment above names the primary, with the same geometry
// as rightScreen and leftScreen.
int main(int argc, char **argv)
{
    // Two screens side by side; the first, on the right, is the primary.
    return testing::execOnScreens(argc, argv, R"({"screens": [
        {"name": "right", "x": 800, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96},
        {"name": "left", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96}]})",
                                  [&] {
                                      // The test object is built and run inside the callback
                                      // handed to execOnScreens, and its exit code becomes main's.
                                      tst_FrictionPanelController test;
                                      return QTest::qExec(&test, argc, argv);
                                  });
}

#include "tst_FrictionPanelController.moc"
