/*
 * Drives the friction panel's view model against a real store, streak engine and bypass
 * controller, with fakes standing in for the desktop, the browser bridge, the system zone and the
 * scheduler. Each case builds a Panel, may add earlier trigger events, opens the view model (which
 * starts its lockout), then moves time forward with run so that queued browser answers are handled
 * between scheduler ticks. Outcomes reach the case through the engine's triggerSubject signal and
 * collect in recorded, and dismissals are counted through the callback the view model is given.
 * Each data-driven slot is paired with a _data slot whose columns it fetches by name, and the
 * actions map lets a row choose which button to press.
 */
#include <QCoreApplication>
#include <QSqlQuery>
#include <QTest>

#include "FakeBrowserProbe.h"
#include "FakeSystemTimeZone.h"
#include "FakeWorkspace.h"
#include "LogCapture.h"
#include "ManualScheduler.h"
#include "engine/BypassController.h"
#include "engine/StreakEngine.h"
#include "friction/FrictionViewModel.h"
#include "model/AppSettings.h"
#include "model/DayClock.h"
#include "model/ModelContext.h"
#include "model/PersistenceController.h"
#include "model/Tombstone.h"
#include "model/WhyAnswer.h"

using namespace halvex;
using testing::FakeWorkspace;
using Action = std::function<void(FrictionViewModel &)>;

namespace {

// Home zone of the fixture: the start time and the bypass controller's calendar both use it until
// a case moves the zone.
const QTimeZone berlin{"Europe/Berlin"};
const QString firefoxId = QStringLiteral("org.mozilla.firefox");
// forty and thirtyNine sit on either side of the confession threshold: the brutal rows expect 40
// trimmed characters to be enough and 39 not.
const QString forty(40, u'x');
const QString thirtyNine(39, u'x');
// The first page the fake browser reports by default, so a step back from a url or link panel
// finds the page it came for.
const QString blockedPage = QStringLiteral("https://www.reddit.com/r/x");

// A store, the real engine and bypass controller, a desktop and a browser the
// test arranges (and a zone it may move), and one panel's view model over them.
struct Panel {
    PersistenceController persistence{true};
    // Stored in UTC so the instant stays put when the fake zone is moved; cases move time by
    // assigning to now.
    QDateTime now = QDateTime(QDate(2026, 3, 6), QTime(10, 0), berlin).toUTC();
    testing::FakeSystemTimeZone zone{berlin};
    // The clock reads now through a lambda, so assignments to now are seen by the engine, the
    // bypass controller and the view model without rebuilding them. Members start in declaration
    // order, so now and zone must stay above clock, and clock above bypass and engine.
    DayClock clock{[this] { return now; }, zone};
    testing::ManualScheduler scheduler;
    // Starts on the fixed home calendar; the timeZoneChanged connection in the constructor keeps
    // it on the clock's zone afterwards.
    BypassController bypass{persistence, clock, berlin, scheduler};
    // Takes the address of bypass, which is why bypass is declared first.
    StreakEngine engine{persistence, clock, &bypass, scheduler};
    FakeWorkspace workspace;
    std::shared_ptr<testing::FakeBrowserProbe> firefox =
        std::make_shared<testing::FakeBrowserProbe>(firefoxId);
    std::shared_ptr<Streak> streak;
    std::shared_ptr<TriggerEvent> event;
    // Created only by open(); observed() and any use of vm need open() to have run first.
    std::unique_ptr<FrictionViewModel> vm;
    QStringList recorded; // every outcome handed to the engine, in order
    int dismissals = 0;

    // Defaults give a gentle streak whose trigger came from the application "code", started now.
    // startedAgo moves the streak's start back by that many seconds; a negative value puts the
    // start in the future.
    Panel(const QString &modeRaw = "gentle", const QString &source = "app",
          const std::optional<QString> &bundle = QString("code"), qint64 startedAgo = 0)
    {
        // The engine is the context object, so the connection goes when the engine does; each
        // emitted event appends its raw outcome.
        QObject::connect(&engine, &StreakEngine::triggerSubject, &engine,
                         [this](const auto &e) { recorded << e->outcomeRaw(); });
        // As the composition root has it follow the system's zone.
        QObject::connect(&engine, &StreakEngine::timeZoneChanged, &engine,
                         [this] { bypass.setCalendar(clock.timeZone()); });
        // The streak is built firm, then setModeRaw overwrites the mode with the raw string, so
        // rows can feed unknown or mis-cased words.
        streak = std::make_shared<Streak>(QUuid::createUuid(), "Reddit", StreakType::site,
                                          StrictnessMode::firm, QStringList{"reddit.com"},
                                          QStringList{}, QStringList{}, now.addSecs(-startedAgo));
        streak->setModeRaw(modeRaw);
        persistence.mainContext().insert(streak);
        // Must follow the streak's creation, because addEvent links each event to streak.
        event = addEvent(source, bundle);
        // The application "code" runs as process 41 and the browser as process 7. browser is
        // declared further down, but member initialisers all run before this body, so it is ready
        // here.
        workspace.running << FakeWorkspace::app("code", 41) << browser;
        // The page the panel came for, then where a step back lands.
        firefox->answers = {std::optional(QUrl(blockedPage))};
        firefox->answer = std::optional(QUrl("https://example.org/"));
    }
    const platform::RunningApplication browser = FakeWorkspace::app(firefoxId, 7);
    // Events are always built as app triggers and then given the raw source, so rows can pass
    // "url", "externalLink" or an unknown word such as "other". All events carry the current now,
    // so earlier ones with outcome "openAnyway" fall on the same day. A failed save stops the
    // whole run.
    std::shared_ptr<TriggerEvent> addEvent(const QString &source,
                                           const std::optional<QString> &bundle,
                                           const QString &outcome = {})
    {
        auto e = std::make_shared<TriggerEvent>(QUuid::createUuid(), now, TriggerSource::app,
                                                std::nullopt, bundle);
        e->setTriggerSourceRaw(source);
        e->setOutcomeRaw(outcome);
        e->setStreak(streak);
        persistence.mainContext().insert(e);
        if (!persistence.mainContext().save())
            qFatal("could not save the trigger event");
        return e;
    }
    // Replaces any earlier view model. The dismiss callback only counts, and startLockout runs
    // here, so every case begins with the buttons disabled: the lockout rows find them off at 0.99
    // s and on at 1.01 s.
    FrictionViewModel &open()
    {
        // A page's panel comes up over the browser it was read in.
        if (!workspace.frontmost && event->triggerSourceRaw() != "app")
            workspace.bringToFront(browser);
        vm = std::make_unique<FrictionViewModel>(
            event, streak,
            FrictionViewModel::Services{
                engine, bypass, persistence, {{firefoxId, firefox}}, workspace, clock, scheduler},
            [this] { ++dismissals; });
        vm->startLockout();
        return *vm;
    }
    // Moves time on, letting the answers of the browser bridge arrive on the way.
    void run(double seconds)
    {
        // Steps of a hundredth: run(0.45) makes 45 steps. The 1e-9 margin stops the summed
        // hundredths, which can land just under the target, from adding a near-empty extra step.
        // The three event-loop passes let the fake bridge's queued answers arrive before the next
        // tick.
        for (double done = 0; done < seconds - 1e-9; done += 0.01) {
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            scheduler.advance(std::min(0.01, seconds - done));
        }
        // Nudges past a deadline that the summed steps fall just short of, so a timer due at
        // exactly 1.0 s fires in run(1.0).
        scheduler.advance(1e-6); // sums of hundredths are not exact
    }
    QString storedAnswer() const
    {
        // "-" stands for no answer at all, so tables can tell it from an empty stored text.
        return event->whyAnswer() ? event->whyAnswer()->text() : QStringLiteral("-");
    }
    // What the panel has done so far, in one comparable line.
    QString observed() const
    {
        // For example, a gentle open gives "openAnyway", while a firm request with its countdown
        // still running gives "firm".
        QStringList parts = recorded;
        if (vm->isFirmActive())
            parts << "firm";
        if (vm->isBrutalActive())
            parts << "brutal";
        return parts.join(u',');
    }
};

// Row keys must match exactly: operator[] on this const map returns an empty function for an
// unknown key, and calling it throws std::bad_function_call. requestOpen asks for the mode's own
// flow; openAnyway calls the direct path.
const QMap<QString, Action> actions{
    {"stepBack", [](FrictionViewModel &m) { m.stepBack(); }},
    {"requestOpen", [](FrictionViewModel &m) { m.requestOpenAnyway(); }},
    {"openAnyway", [](FrictionViewModel &m) { m.openAnyway(); }},
    {"pause", [](FrictionViewModel &m) { m.pauseOneHour(); }},
    {"freePass", [](FrictionViewModel &m) { m.useFreePass(); }},
    {"externalLink", [](FrictionViewModel &m) { m.openWithoutCounting(); }},
};

} // namespace

// QtTest runs the private slots in declaration order; each slot with a _data twin runs once for
// every row of it.
class tst_FrictionViewModel : public QObject {
    Q_OBJECT
private slots:
    // Mode, day count and countdown length are all taken once, when the panel opens.
    void fixedWhenThePanelOpens_data()
    {
        QTest::addColumn<QString>("modeRaw");
        QTest::addColumn<qint64>("startedAgo");
        QTest::addColumn<int>("openAnywayToday");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("duration");
        const int gentle = int(StrictnessMode::gentle), firm = int(StrictnessMode::firm),
                  brutal = int(StrictnessMode::brutal);
        // clang-format off
        QTest::newRow("gentle, new") << "gentle" << 0LL << 0 << gentle << 0 << 30;
        // 86399 s is one second short of a day, so days is 0; one earlier open today gives 60 s.
        QTest::newRow("a second short") << "firm" << 86399LL << 1 << firm << 0 << 60;
        // Exactly 86400 s counts as one day; two earlier opens give 120 s.
        QTest::newRow("brutal, one day") << "brutal" << 86400LL << 2 << brutal << 1 << 120;
        // An unrecognised word falls back to firm; seven opens still give 120 s, the same as two.
        QTest::newRow("unknown word") << "strict" << 864000LL << 7 << firm << 10 << 120;
        QTest::newRow("empty mode") << "" << 0LL << 0 << firm << 0 << 30;
        // A clock set back behind the start: day 0, not a count below it.
        QTest::newRow("case, start ahead") << "Brutal" << -1LL << 0 << firm << 0 << 30;
        QTest::newRow("an hour ahead") << "gentle" << -3600LL << 0 << gentle << 0 << 30;
        // clang-format on
    }
    void fixedWhenThePanelOpens()
    {
        QFETCH(QString, modeRaw);
        QFETCH(qint64, startedAgo);
        QFETCH(int, openAnywayToday);
        // Rows pass startedAgo straight through, so negative values make the streak start after
        // now.
        Panel p(modeRaw, "app", QString("code"), startedAgo);
        for (int i = 0; i < openAnywayToday; ++i)
            p.addEvent("app", QString("code"), "openAnyway");
        // A stepBack outcome on the same day, added so the row's duration also shows it does not
        // raise the count.
        p.addEvent("app", QString("code"), "stepBack"); // other outcomes do not count
        FrictionViewModel &vm = p.open();
        QTEST(int(vm.mode()), "mode");
        QTEST(vm.days(), "days");
        QTEST(vm.countdownDuration(), "duration");
        // Compared with the same column, since no time has passed and the countdown is still full.
        QTEST(vm.countdownRemaining(), "duration");
    }

    void bypassAvailability_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("allowFreePass");
        QTest::addColumn<bool>("usedToday");
        QTest::addColumn<bool>("allowLink");
        QTest::addColumn<QString>("outcome"); // of the free pass, else the link bypass
        // "A>B": the pass used and, seven hours later, the panel opened in
        // zone A; then B, or midnight, comes while it is up.
        QTest::addColumn<QString>("moves");
        // clang-format off
        QTest::newRow("free pass") << "app" << true << false << true << "bypassFreePass" << "";
        // usedToday spends the day's pass through the bypass controller before the panel opens, so
        // the pass is not offered.
        QTest::newRow("free pass used today") << "app" << true << true << true << "" << "";
        QTest::newRow("free pass not allowed") << "app" << false << false << true << "" << "";
        // A url trigger has no link bypass even with the link allowed; only externalLink triggers
        // offer it.
        QTest::newRow("url trigger") << "url" << false << false << true << "" << "";
        QTest::newRow("link") << "externalLink" << false << false << true << "bypassExternalLink" << "";
        QTest::newRow("link not allowed") << "externalLink" << false << false << false << "" << "";
        // Used at 18:00 in Tokyo, offered at 01:00 there; Berlin is still on the pass's day.
        QTest::newRow("used in Tokyo, then Berlin with the panel up") << "app" << true << true << true << "" << "Asia/Tokyo>Europe/Berlin";
        // Used at 10:00 in Berlin; seven hours later it is 17:00 there, 01:00 the next day in
        // Tokyo, so the move gives a new day and the pass returns.
        QTest::newRow("used in Berlin, then Tokyo with the panel up") << "app" << true << true << true << "bypassFreePass" << "Europe/Berlin>Asia/Tokyo";
        // 17:00 plus another seven hours is midnight in Berlin, so the pass day ends while the
        // panel is up.
        QTest::newRow("used in Berlin, midnight with the panel up") << "app" << true << true << true << "bypassFreePass" << "Europe/Berlin>midnight";
        // clang-format on
    }
    // Both bypasses are pressed on every row and only an offered one may record, so recorded holds
    // at most one outcome.
    void bypassAvailability()
    {
        QFETCH(QString, source);
        QFETCH(bool, allowFreePass);
        QFETCH(bool, usedToday);
        QFETCH(bool, allowLink);
        QFETCH(QString, outcome);
        QFETCH(QString, moves);
        // For an empty moves both parts are empty; section(u'>', 1) takes everything after the
        // first '>'.
        const QString openedIn = moves.section(u'>', 0, 0), whileUp = moves.section(u'>', 1);
        Panel p("gentle", source);
        p.streak->setAllowDailyFreePass(allowFreePass);
        p.streak->setAllowExternalLinkBypass(allowLink);
        // Moving the zone before the pass is spent puts the spending on openedIn's day.
        if (!moves.isEmpty())
            p.zone.setZone(QTimeZone(openedIn.toUtf8()));
        if (usedToday)
            QVERIFY(p.bypass.useFreePass(p.streak->id()));
        if (!moves.isEmpty())
            p.now = p.now.addSecs(7 * 3600);
        FrictionViewModel &vm = p.open();
        if (!moves.isEmpty()) {
            // What comes takes back the offer, or makes it.
            QCOMPARE(vm.canUseFreePass(), outcome != "bypassFreePass");
            if (whileUp == u"midnight") {
                p.now = p.now.addSecs(7 * 3600);
                // Moving now alone tells nobody; one engine tick interval lets the engine run and
                // see that the day has changed.
                p.scheduler.advance(StreakEngine::tickIntervalSeconds);
            } else {
                p.zone.setZone(QTimeZone(whileUp.toUtf8()));
            }
        }
        QCOMPARE(vm.canUseFreePass(), outcome == "bypassFreePass");
        QCOMPARE(vm.canUseExternalLink(), outcome == "bypassExternalLink");
        // Ends the lockout first, since button taps during it are ignored.
        p.run(1.0);
        vm.useFreePass();
        vm.openWithoutCounting();
        QCOMPARE(p.recorded.join(u','), outcome);
    }

    void lockout_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("duringLockout");
        QTest::addColumn<QString>("after");
        // clang-format off
        QTest::newRow("step back") << "stepBack" << "gentle" << "" << "stepBack";
        QTest::newRow("pause") << "pause" << "gentle" << "" << "pause";
        QTest::newRow("free pass") << "freePass" << "gentle" << "" << "bypassFreePass";
        QTest::newRow("link") << "externalLink" << "gentle" << "" << "bypassExternalLink";
        QTest::newRow("open, gentle") << "requestOpen" << "gentle" << "" << "openAnyway";
        // Firm and brutal requests start their own flow and record nothing yet; observed shows
        // only the active flow.
        QTest::newRow("open, firm") << "requestOpen" << "firm" << "" << "firm";
        QTest::newRow("open, brutal") << "requestOpen" << "brutal" << "" << "brutal";
        // The row expects the direct openAnyway call to record even during the lockout and in firm
        // mode, without a countdown.
        QTest::newRow("openAnyway") << "openAnyway" << "firm" << "openAnyway" << "openAnyway";
        // clang-format on
    }
    // externalLink source with the browser as bundle, so the link bypass is available. The lockout
    // ends between 0.99 s and 1.01 s, and each action is tried once on each side of that boundary.
    void lockout()
    {
        QFETCH(QString, action);
        QFETCH(QString, mode);
        Panel p(mode, "externalLink", firefoxId);
        FrictionViewModel &vm = p.open();
        p.run(0.99);
        QVERIFY(vm.isButtonsDisabled());
        actions[action](vm);
        QTEST(p.observed(), "duringLockout");
        p.run(0.02);
        QVERIFY(!vm.isButtonsDisabled());
        actions[action](vm);
        p.run(0.5); // a step back goes back and reads the page again
        QTEST(p.observed(), "after");
    }

    void oneOutcomePerPanelThenDismiss_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<double>("dismissAt");
        // clang-format off
        QTest::newRow("pause, step back") << "pause" << "stepBack" << 0.3;
        QTest::newRow("pause, free pass") << "pause" << "freePass" << 0.3;
        QTest::newRow("free pass, pause") << "freePass" << "pause" << 0.3;
        QTest::newRow("link, open") << "externalLink" << "openAnyway" << 0.3;
        QTest::newRow("step back twice") << "stepBack" << "stepBack" << 0.7; // 0.4 s in the browser
        QTest::newRow("step back, open") << "stepBack" << "requestOpen" << 0.7;
        // In gentle mode requestOpen commits openAnyway at once; dismissal then waits out the 2.3
        // s reset.
        QTest::newRow("open twice") << "requestOpen" << "openAnyway" << 2.3;
        QTest::newRow("open, step back") << "openAnyway" << "stepBack" << 2.3;
        // clang-format on
    }
    // The dismissal is checked within a window of 0.02 s either side of dismissAt. A tap after the
    // panel is gone, and five further seconds, must bring neither a second dismissal nor a second
    // outcome.
    void oneOutcomePerPanelThenDismiss()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(double, dismissAt);
        const QMap<QString, QString> outcomes{{"requestOpen", "openAnyway"},
                                              {"freePass", "bypassFreePass"},
                                              {"externalLink", "bypassExternalLink"}};
        // Keys with no entry are already their own outcome names: pause, stepBack and openAnyway.
        const QString outcome = outcomes.value(first, first);
        Panel p("gentle", "externalLink", firefoxId);
        FrictionViewModel &vm = p.open();
        p.run(1.0);
        actions[first](vm);
        actions[second](vm);
        QVERIFY(vm.hasCommittedOutcome());
        p.run(dismissAt - 0.02);
        QCOMPARE(p.dismissals, 0);
        QCOMPARE(p.recorded, QStringList{outcome}); // reaches the engine before the panel goes
        QCOMPARE(p.event->outcomeRaw(), outcome);
        p.run(0.04);
        QCOMPARE(p.dismissals, 1);
        actions[second](vm);
        p.run(5);
        QCOMPARE(p.dismissals, 1);
        QCOMPARE(p.recorded.size(), 1);
        // Only an openAnyway leaves a tombstone on the streak.
        QCOMPARE(p.streak->tombstones().size(), size_t(outcome == "openAnyway"));
    }

    void firmCancelKeepsTheReflectionAndCompletionStoresIt()
    {
        Panel p("firm");
        FrictionViewModel &vm = p.open();
        p.run(1.0);
        vm.requestOpenAnyway();
        QVERIFY(vm.isFirmActive() && !vm.hasCommittedOutcome());
        vm.setReflectionText("  just checking\n");
        // 13 s into a 30 s firm countdown leaves 17.
        p.run(13);
        QCOMPARE(vm.countdownRemaining(), 17);
        vm.cancelFirmCountdown();
        QVERIFY(!vm.isFirmActive());
        // Cancelling refills the countdown but leaves the raw reflection, blanks and all.
        QCOMPARE(vm.countdownRemaining(), 30);
        QCOMPARE(vm.reflectionText(), QStringLiteral("  just checking\n"));
        p.run(60);
        QVERIFY(p.recorded.isEmpty());

        vm.requestOpenAnyway();
        p.run(29.5);
        // At 29.5 s the remaining count reads 1, not 0: half a second left still shows as a whole
        // second.
        QCOMPARE(vm.countdownRemaining(), 1);
        QVERIFY(p.recorded.isEmpty());
        p.run(0.5);
        QCOMPARE(p.recorded, QStringList{"openAnyway"});
        QVERIFY(!vm.isFirmActive() && vm.isResetPlaying());
        // Both the event's answer and the tombstone keep the trimmed text.
        QCOMPARE(p.storedAnswer(), QStringLiteral("just checking"));
        QCOMPARE(p.streak->tombstones().at(0)->lastWhyAnswer(),
                 std::optional<QString>("just checking"));
        // Dismissal follows the reset animation about 2.3 s after completion.
        p.run(2.31);
        QCOMPARE(p.dismissals, 1);
    }

    void brutalConfession_data()
    {
        QTest::addColumn<QString>("confession");
        // Length counts what a reader sees as one character, after trimming the ends.
        QTest::addColumn<int>("length"); // user-perceived characters once trimmed
        const QString family("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
        const QString accented = QStringLiteral("e\u0301").repeated(40);
        // clang-format off
        QTest::newRow("39 and blanks") << "\n  " + thirtyNine + " \n\t" << 39;
        QTest::newRow("40 and blanks") << "  " + forty + "\n" << 40;
        // Blanks inside the text count: one letter, 38 spaces and one letter make 40.
        QTest::newRow("inner blanks count") << "a" + QString(38, u' ') + "b" << 40;
        // The joined family sequence counts as a single character, so 39 plus it reaches 40.
        QTest::newRow("39 and a family") << thirtyNine + family << 40;
        // Each "e" with its combining mark is two UTF-16 units but one character: 80 units, 40
        // characters.
        QTest::newRow("40 accented, 80 units") << accented << 40;
        // Each flag is two code points outside the basic plane, four units in all; 20 flags are 80
        // units and 20 characters.
        QTest::newRow("20 flags, 80 units") << QString("\U0001F1F9\U0001F1F7").repeated(20) << 20;
        QTest::newRow("skin tones") << QStringLiteral("\U0001F44D\U0001F3FD").repeated(3) << 3;
        // Trimming leaves nothing, so 40 remain to be typed.
        QTest::newRow("only blanks") << " \n " << 0;
        // clang-format on
    }
    // A full confession is typed and then cancelled first, so the second attempt shows that
    // cancelling clears the text and refills the countdown. Submitting is refused until the
    // countdown reaches 0, even with enough text.
    void brutalConfession()
    {
        QFETCH(QString, confession);
        QFETCH(int, length);
        QCOMPARE(FrictionViewModel::confessionLength(confession), length);
        const bool enough = length >= 40;
        Panel p("brutal");
        FrictionViewModel &vm = p.open();
        p.run(1.0);
        vm.requestOpenAnyway();
        QVERIFY(vm.isBrutalActive());
        vm.setBrutalConfession(forty);
        vm.cancelBrutal(); // back to the card: confession and countdown start over
        QVERIFY(!vm.isBrutalActive() && vm.brutalConfession().isEmpty());
        QCOMPARE(vm.countdownRemaining(), 30);
        vm.requestOpenAnyway();

        vm.setBrutalConfession(confession);
        // For example 39 characters leave 1, 20 flags leave 20, and blanks only leave 40.
        QCOMPARE(vm.confessionRemaining(), 40 - length);
        p.run(29.5);
        vm.submitBrutalConfession(); // the countdown still runs
        QVERIFY(!vm.isConfessionReady() && p.recorded.isEmpty());
        p.run(0.5);
        QCOMPARE(vm.countdownRemaining(), 0);
        QCOMPARE(vm.isConfessionReady(), enough);
        vm.submitBrutalConfession();
        QCOMPARE(p.recorded, enough ? QStringList{"openAnyway"} : QStringList{});
        // Too short a confession keeps the brutal flow open and records nothing.
        QCOMPARE(vm.isBrutalActive(), !enough);
        QCOMPARE(p.storedAnswer(), enough ? confession.trimmed() : QString("-"));
    }

    void stepBack_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("bundle");    // "-": none in the event
        QTest::addColumn<QString>("failing");   // what the desktop or the browser refuses
        QTest::addColumn<QString>("urlBefore"); // the step's own look; "-": the read fails
        QTest::addColumn<QString>("urlAfter");  // where going back lands; "-": the read fails
        QTest::addColumn<QString>("calls");
        QTest::addColumn<bool>("minimised");   // the page's window left the front
        QTest::addColumn<double>("dismissAt"); // 1.8 s and more: failed
        // The call sequences the fake browser should log: a read, going back and a second read,
        // with closeTab added when the page is still blocked.
        const QString ff = firefoxId, b = blockedPage, read = "fetchURL,goBack,fetchURL";
        const QString readClose = read + ",closeTab", close = "fetchURL,goBack,closeTab";
        const QString other = "https://example.org/";
        // clang-format off
        QTest::newRow("app hidden") << "app" << "code" << "" << b << "" << "" << false << 0.3;
        // "gedit" is not among the running applications, so there is nothing to hide.
        QTest::newRow("app not running") << "app" << "gedit" << "" << b << "" << "" << false << 1.8;
        QTest::newRow("app without id") << "app" << "-" << "" << b << "" << "" << false << 1.8;
        QTest::newRow("hide refused") << "app" << "code" << "hide" << b << "" << "" << false << 1.8;
        // An unknown source word is handled as an application trigger.
        QTest::newRow("unknown source is app") << "other" << "code" << "" << b << "" << "" << false << 0.3;
        // Only the browser with firefoxId has a bridge; any other bundle fails.
        QTest::newRow("no bridge") << "url" << "chromium" << "" << b << "" << "" << false << 1.8;
        QTest::newRow("went back") << "url" << ff << "" << b << other << read << false << 0.7;
        // Going back landed on the blocked page again, so the tab is closed.
        QTest::newRow("still blocked") << "externalLink" << ff << "" << b << b << readClose << false << 0.7;
        // A failed second read leads to no close, and the step still counts as done.
        QTest::newRow("read fails after") << "url" << ff << "" << b << "-" << read << false << 0.7;
        QTest::newRow("no page after") << "url" << ff << "" << b << "" << read << false << 0.7;
        // When going back fails, the tab is closed at once, without a second read.
        QTest::newRow("back fails, tab closed") << "url" << ff << "goBack" << b << "" << close << false << 0.3;
        // A popup, a tab in full screen: the window goes out of sight instead.
        QTest::newRow("close fails: minimised") << "url" << ff << "closeTab" << b << b << readClose << true << 0.7;
        QTest::newRow("neither: minimised") << "url" << ff << "goBack,closeTab" << b << "" << close << true << 0.3;
        // With the tab staying and the window refusing to hide, nothing worked and the failure
        // line shows.
        QTest::newRow("nothing works") << "url" << ff << "goBack,closeTab,hide" << b << "" << close << false << 1.8;
        // Only the page the panel came for is stepped back from.
        QTest::newRow("another page by now") << "url" << ff << "" << other << "" << "fetchURL" << false << 0.3;
        QTest::newRow("its page unreadable: minimised") << "url" << ff << "" << "-" << "" << "fetchURL" << true << 0.3;
        // clang-format on
    }
    void stepBack()
    {
        QFETCH(QString, source);
        QFETCH(QString, bundle);
        QFETCH(QString, failing);
        QFETCH(QString, urlBefore);
        QFETCH(QString, urlAfter);
        QFETCH(bool, minimised);
        QFETCH(double, dismissAt);
        // Rows mark failure by a dismissal at 1.8 s; success dismisses sooner.
        const bool success = dismissAt < 1.8;
        Panel p("gentle", source, bundle == "-" ? std::nullopt : std::optional(bundle));
        // failing is a comma list; a substring check per word is enough, since the three words do
        // not contain one another.
        p.workspace.hideSucceeds = !failing.contains("hide");
        p.firefox->goBackSucceeds = !failing.contains("goBack");
        p.firefox->closeTabSucceeds = !failing.contains("closeTab");
        // "-" gives a read error, "" a read that finds no page, anything else that page.
        const auto readOf = [](const QString &url) -> URLReadResult {
            if (url == "-")
                return platform::unexpected(ProbeError::notRunning());
            return url.isEmpty() ? std::optional<QUrl>() : std::optional(QUrl(url));
        };
        // The list answers the first read; answer serves every later one.
        p.firefox->answers = {readOf(urlBefore)};
        p.firefox->answer = readOf(urlAfter);
        FrictionViewModel &vm = p.open();
        p.run(1.0);
        vm.stepBack();
        // For rows dismissed at 0.3 s this gives 0.28, so the look still comes before the
        // dismissal.
        const double look = std::min(0.45, dismissAt - 0.02); // past the browser's 0.4 s
        p.run(look);
        QTEST(p.firefox->calls.join(u','), "calls");
        QCOMPARE(p.recorded, QStringList{"stepBack"}); // whether or not it worked
        // Only the application "code", as process 41, should be hidden, and only on success.
        QCOMPARE(p.workspace.hidden.contains(FakeWorkspace::app("code", 41)),
                 success && bundle == "code");
        // Window 0 of the browser is what a minimise puts out of sight.
        QCOMPARE(p.workspace.hiddenWindows.contains({p.browser, 0}), minimised);
        QCOMPARE(vm.feedback().isFailure(), !success);
        QVERIFY(success || !vm.feedback().message().isEmpty());
        // Stops 0.02 s before the dismissal, then 0.04 s takes it past.
        p.run(dismissAt - 0.02 - look);
        QCOMPARE(p.dismissals, 0);
        p.run(0.04);
        QCOMPARE(p.dismissals, 1);
        // The feedback returns to idle when the panel is dismissed.
        QCOMPARE(vm.feedback(), FrictionFeedbackState::idle());
    }

    // The window shows other pages beside the blocked one (a split view):
    // only the blocked page's pane steps back, or closes.
    void stepBackActsOnlyOnTheBlockedPagesPane_data()
    {
        // Each row lists two panes, the front one first; the panel came for whichever one matches
        // this host.
        QTest::addColumn<QString>("matched"); // the host the panel came for
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after"); // where its pane went
        QTest::addColumn<QString>("closed");    // the page whose pane closes; none
        const QString front = "https://example.org/", next = "https://example.net/";
        const QString b = blockedPage, old = "https://old.reddit.com/r/y";
        // Wraps the percent-encoded page in a reader-view address.
        const auto readerOf = [](const QString &page) -> QString {
            return "about:reader?url=" + QString::fromLatin1(QUrl::toPercentEncoding(page));
        };
        const QString reader = readerOf(b), oldReader = readerOf(old);
        // clang-format off
        QTest::newRow("its pane went back") << "www.reddit.com" << QStringList{front, b} << QStringList{front, next} << "";
        // The streak covers reddit.com, so landing on old.reddit.com is still blocked and that
        // pane closes.
        QTest::newRow("its pane went back onto a blocked page") << "www.reddit.com" << QStringList{front, b} << QStringList{front, old} << old;
        QTest::newRow("its pane did not move") << "www.reddit.com" << QStringList{front, b} << QStringList{front, b} << b;
        // Both panes are blocked, but only the old.reddit.com pane is the panel's; the other one
        // is left alone.
        QTest::newRow("the panel's of two blocked pages") << "old.reddit.com" << QStringList{b, old} << QStringList{b, next} << "";
        // A reader view is its page: it steps back, onto the page itself here.
        QTest::newRow("a reader view went back onto its page") << "www.reddit.com" << QStringList{front, reader} << QStringList{front, b} << b;
        QTest::newRow("the panel's of two blocked pages, in reader view") << "old.reddit.com" << QStringList{b, oldReader} << QStringList{b, next} << "";
        // clang-format on
    }
    // The first read answers with the front pane and the later read with where it went; besides
    // gives the other pane, one list for each read.
    void stepBackActsOnlyOnTheBlockedPagesPane()
    {
        QFETCH(QString, matched);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QString, closed);
        Panel p("gentle", "url", firefoxId);
        p.event->setMatchedDomain(matched);
        p.firefox->answers = {std::optional(QUrl(before.first()))};
        p.firefox->answer = std::optional(QUrl(after.first()));
        p.firefox->besides = {{QUrl(before.last())}, {QUrl(after.last())}};
        FrictionViewModel &vm = p.open();
        p.run(1.0);
        vm.stepBack();
        p.run(0.45);
        // Exactly one pane is stepped back from, the blocked one, never the front pane.
        QCOMPARE(p.firefox->steppedFrom, QList<QUrl>{QUrl(before.last())});
        QCOMPARE(p.firefox->closedPages,
                 closed.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(closed)});
        QVERIFY(!vm.feedback().isFailure());
    }

    // The user switched windows, or closed the page's, while the panel was up.
    void stepBackActsOnlyInThePagesWindow_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("comes"); // the window manager brings it forward
        QTest::addColumn<QString>("calls");
        QTest::addColumn<bool>("success");
        // clang-format off
        QTest::newRow("another window in front: the page's first") << false << true << "fetchURL,goBack,fetchURL" << true;
        QTest::newRow("its window closed: nothing to do") << true << true << "" << true;
        // If the page's window does not come, the browser is never touched and the step fails.
        QTest::newRow("its window will not come: nothing done") << false << false << "" << false;
        // clang-format on
    }
    void stepBackActsOnlyInThePagesWindow()
    {
        QFETCH(bool, closed);
        QFETCH(bool, comes);
        QFETCH(bool, success);
        Panel p("gentle", "url", firefoxId);
        // Two windows of the same browser: 2 shows the page and 3 is another.
        const platform::ApplicationWindow page{p.browser, 2}, other{p.browser, 3};
        p.workspace.windows = {other, page};
        // Set before open() so that its own bring-to-front is skipped.
        p.workspace.bringToFront(p.browser);
        // The page's window is in front when the panel opens, and the view model takes it as the
        // page's window.
        p.workspace.frontWindow = page;
        FrictionViewModel &vm = p.open();
        // The user moves to the other window while the panel is up.
        p.workspace.frontWindow = other;
        if (closed)
            p.workspace.closeWindow(page);
        p.workspace.activatesAtOnce = comes;
        p.run(1.0);
        vm.stepBack();
        // Waits past the window timeout, so a window that never comes ends the wait.
        p.run(FrictionOutcome::windowTimeoutSeconds + 0.5);
        QTEST(p.firefox->calls.join(u','), "calls");
        // A closed window is never requested; otherwise exactly one request, for the page's
        // window.
        QCOMPARE(p.workspace.windowRequests,
                 closed ? QList<platform::ApplicationWindow>{} : QList{page});
        QCOMPARE(p.workspace.frontmostWindow(), std::optional(comes && !closed ? page : other));
        QCOMPARE(vm.feedback().isFailure(), !success);
    }

    // One entry per process: an application of one process per window is
    // put out of sight whole, and only it.
    void stepBackHidesEveryProcessOfTheApplication_data()
    {
        QTest::addColumn<QList<qint32>>("windowless"); // of the processes 41 and 42
        QTest::addColumn<QList<qint32>>("hidden");
        // clang-format off
        QTest::newRow("both processes") << QList<qint32>{} << QList<qint32>{41, 42};
        QTest::newRow("the first without a window") << QList<qint32>{41} << QList<qint32>{42};
        QTest::newRow("the second without a window") << QList<qint32>{42} << QList<qint32>{41};
        QTest::newRow("neither has a window") << QList<qint32>{41, 42} << QList<qint32>{};
        // clang-format on
    }
    // Adds a second "code" process as 42 and an unrelated "gedit" as 43; processes listed as
    // windowless are skipped.
    void stepBackHidesEveryProcessOfTheApplication()
    {
        QFETCH(QList<qint32>, windowless);
        QFETCH(QList<qint32>, hidden);
        Panel p;
        const auto other = FakeWorkspace::app("gedit", 43);
        p.workspace.running << FakeWorkspace::app("code", 42) << other;
        for (const qint32 pid : windowless)
            p.workspace.windowless << FakeWorkspace::app("code", pid);
        FrictionViewModel &vm = p.open();
        p.run(1.0);
        vm.stepBack();
        p.run(0.1);
        QList<qint32> found;
        // std::as_const keeps the range-for from detaching the Qt list.
        for (const auto &app : std::as_const(p.workspace.hidden))
            found << app.processIdentifier;
        QCOMPARE(found, hidden);
        // The unrelated application must never even be asked to hide.
        QVERIFY(!p.workspace.hideRequests.contains(other));
        // Failed only when nothing at all could be put out of sight.
        QCOMPARE(vm.feedback().isFailure(), hidden.isEmpty());
        QCOMPARE(p.recorded, QStringList{"stepBack"});
    }

    void hiddenApplicationIsKeptHiddenAfterThePanel()
    {
        Panel p;
        // Both processes must be hidden again in each later round.
        p.workspace.running << FakeWorkspace::app("code", 42); // a second process
        p.open();
        p.run(1.0);
        p.vm->stepBack();
        p.run(0.3);
        // Releasing the view model shows that the keeping-hidden goes on without it.
        p.vm.reset(); // dismissed and released; two rounds have passed
        for (int round = 0; round < FrictionViewModel::keepHiddenRounds; ++round) {
            // Clearing hidden makes each round find the application showing again, so each round
            // must send a new hide.
            p.workspace.hidden.clear(); // the application shows itself again
            p.run(0.12);
        }
        // For each process, the first hide, then one for each of the ten rounds left.
        QCOMPARE(p.workspace.hideRequests.count(FakeWorkspace::app("code", 41)), 11);
        QCOMPARE(p.workspace.hideRequests.count(FakeWorkspace::app("code", 42)), 11);
        // After the last clear no more hides come: the rounds have run out.
        QVERIFY(p.workspace.hidden.isEmpty());
    }

    void browserFallbackIsTheApplicationUnderThePanel_data()
    {
        QTest::addColumn<bool>("underIsThisApplication");
        // clang-format off
        QTest::newRow("browser under the panel") << false;
        QTest::newRow("this application under the panel") << true;
        // clang-format on
    }
    void browserFallbackIsTheApplicationUnderThePanel()
    {
        QFETCH(bool, underIsThisApplication);
        // A url trigger with no bundle, so the browser must be the application in front when the
        // panel opened.
        Panel p("gentle", "url", std::nullopt);
        // The running program's own process id, so this entry counts as this application.
        const auto self = FakeWorkspace::app("halvex", qint32(QCoreApplication::applicationPid()));
        p.workspace.bringToFront(underIsThisApplication ? self : FakeWorkspace::app(firefoxId, 7));
        FrictionViewModel &vm = p.open();
        // The panel then takes the front, so the choice must rest on what was in front at open
        // time, not at the step back.
        p.workspace.bringToFront(self); // the panel takes the front
        p.run(1.0);
        vm.stepBack();
        p.run(0.45);
        // With this application underneath there is no browser: no calls, and the step fails.
        QCOMPARE(p.firefox->calls.isEmpty(), underIsThisApplication);
        QCOMPARE(vm.feedback().isFailure(), underIsThisApplication);
    }

    void cancelDropsEveryPendingAction_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("action"); // taken half a second before the cancel
        QTest::addColumn<QString>("atCancel");
        QTest::addColumn<QString>("after");
        const QString open = "openAnyway", back = "stepBack";
        // clang-format off
        QTest::newRow("lockout") << "gentle" << "app" << "pause" << "" << "";
        QTest::newRow("firm countdown") << "firm" << "app" << "requestOpen" << "" << "";
        QTest::newRow("brutal countdown") << "brutal" << "app" << "requestOpen" << "" << "";
        // The outcome is already recorded, so cancelling stops only the reset animation and the
        // dismissal.
        QTest::newRow("reset animation") << "gentle" << "app" << "requestOpen" << open << open;
        // chromium has no bridge, so the step back is recorded and fails at once, and the cancel
        // cuts the failure line short.
        QTest::newRow("failure line") << "gentle" << "url" << "stepBack" << back << back;
        // goBack is held, so nothing is recorded before the cancel; cancelling records the chosen
        // step back.
        QTest::newRow("step back under way") << "gentle" << "externalLink" << back << "" << back;
        // clang-format on
    }
    void cancelDropsEveryPendingAction()
    {
        QFETCH(QString, mode);
        QFETCH(QString, source);
        QFETCH(QString, action);
        // The url row uses a browser with no bridge; the other rows use the fake one.
        Panel p(mode, source, source == "url" ? QString("chromium") : firefoxId);
        // Keeps goBack unanswered until the case finishes it.
        p.firefox->holdGoBack = true;
        FrictionViewModel &vm = p.open();
        // The lockout row needs its action inside the lockout; the others wait until it has ended.
        p.run(QTest::currentDataTag() == QLatin1String("lockout") ? 0.5 : 1.0);
        actions[action](vm);
        p.run(0.5);
        QTEST(p.recorded.join(u','), "atCancel");
        vm.cancel();
        QTEST(p.recorded.join(u','), "after"); // a chosen step back is not lost
        if (p.firefox->heldGoBack) {           // the browser answers after all
            // A failed goBack, which in a live step would lead on to closing the tab; the last
            // check shows the cancelled step does not.
            p.firefox->heldGoBack->addResult(false);
            p.firefox->heldGoBack->finish();
        }
        for (const Action &tap : actions)
            tap(vm);
        // The flows are also started directly, to show the cancel blocks them as well as the
        // buttons.
        vm.startFirmCountdown();
        vm.startBrutalFlow();
        p.run(40);
        QTEST(p.recorded.join(u','), "after");
        QCOMPARE(p.dismissals, 0);
        // Only the reset-animation row leaves a tombstone.
        QCOMPARE(p.streak->tombstones().size(), size_t(p.recorded.contains("openAnyway")));
        QVERIFY(!p.firefox->calls.contains("closeTab"));
    }

    void whyAnswer_data()
    {
        QTest::addColumn<QString>("reflection");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("laterSaveWorks");
        // clang-format off
        QTest::newRow("blanks only") << " \n\t " << "" << "-" << true;
        QTest::newRow("trimmed") << "  bored, again\n" << "" << "bored, again" << true;
        // Kept in the context, for a later save to retry.
        QTest::newRow("disk full") << "bored" << "diskFull" << "bored" << false;
        // The answer could never be saved: it is not made, and blocks nothing.
        QTest::newRow("streak deleted") << "bored" << "deleteStreak" << "-" << true;
        // clang-format on
    }
    void whyAnswer()
    {
        QFETCH(QString, reflection);
        QFETCH(QString, meanwhile);
        QFETCH(bool, laterSaveWorks);
        Panel p("firm");
        testing::LogCapture log;
        ModelContext &context = p.persistence.mainContext();
        // A TEMP trigger lives only on this connection; RAISE(ABORT) makes every insert into
        // WhyAnswer fail, standing for a full disk.
        if (meanwhile == u"diskFull")
            QVERIFY(QSqlQuery(p.persistence.container().database())
                        .exec("CREATE TEMP TRIGGER f BEFORE INSERT ON \"WhyAnswer\" BEGIN "
                              "SELECT RAISE(ABORT, 'disk is full'); END"));
        FrictionViewModel &vm = p.open();
        p.run(1.0);
        // The streak is deleted after the panel opened but before any answer is given.
        if (meanwhile == u"deleteStreak")
            QVERIFY(p.engine.deleteStreak(p.streak->id()));
        vm.setReflectionText(reflection);
        // A pause is the outcome that carries the reflection here.
        vm.pauseOneHour();
        QTEST(p.storedAnswer(), "stored");
        QCOMPARE(p.recorded, QStringList{"pause"}); // recorded all the same
        const QStringList lines = log.messages("com.fennimar.halvex.persistence");
        // The bool compares as 0 or 1 with the count of failure lines: exactly one for the full
        // disk, none otherwise.
        QCOMPARE(lines.filter("persistWhyAnswer save failed").size(), meanwhile == u"diskFull");

        // An unrelated settings change, so the next save also carries any answer still pending; it
        // fails only when the failed answer is kept in the context.
        AppSettings::fetchOrCreate(context)->setWeeklyDigestEnabled(false);
        QCOMPARE(context.save().hasValue(), laterSaveWorks);
    }
};

// The GUI-less main gives a QCoreApplication, which the processEvents calls in run need.
QTEST_GUILESS_MAIN(tst_FrictionViewModel)
#include "tst_FrictionViewModel.moc"
