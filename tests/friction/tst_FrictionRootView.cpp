/*
 * Tests the friction panel's root view, which is driven by its view model over a streak fixture
 * with a scheduler the tests advance by hand. Each test builds a Card, opens it, ends the lockout
 * by advancing the scheduler, then clicks widgets by object name. It then checks which widgets
 * show, what the fixture recorded as outcomes, and which content the view holds. The layout tests
 * load each language in turn and require that no visible widget is cut in the card's fixed size,
 * saving light and dark screenshots for some languages. Tests that switch language load English
 * again before they end.
 */
#include <QAccessible>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "FrictionFixture.h"
#include "Screenshots.h"
#include "friction/BrutalConfessionFlow.h"
#include "friction/CountdownButton.h"
#include "friction/FrictionButtonRow.h"
#include "friction/FrictionLinkButton.h"
#include "friction/FrictionPrimaryButton.h"
#include "friction/FrictionRootView.h"
#include "friction/ResetAnimationView.h"
#include "model/Tombstone.h"
#include "model/WhyAnswer.h"
#include "ui/Color.h"
#include "ui/DestructiveButton.h"
#include "ui/DisplayNumeral.h"
#include "ui/Environment.h"
#include "ui/KitLabel.h"
#include "ui/Motion.h"
#include "ui/TranslationLoader.h"

using namespace halvex;
using Content = FrictionRootView::Content;

namespace {

// One panel's view model and root view over a fixture, shown offscreen.
struct Card : frictiontest::StreakFixture {
    // The base fixture is built first with the mode and streak days, so the trigger event added
    // here already belongs to that streak; the source decides which bypass options can be offered.
    explicit Card(const QString &modeRaw = "gentle", qint64 days = 0, const QString &source = "app")
        : StreakFixture(modeRaw, days)
        , event(addEvent(source))
    {}
    // Builds the view model and then the view over it, starts the lockout, and shows the card.
    // Call it once per Card, before any find, click or text call, because those use the view.
    FrictionRootView &open()
    {
        // The empty callback satisfies the view model's constructor; no test here watches it.
        vm = std::make_unique<FrictionViewModel>(event, streak, services(), [] {});
        view = std::make_unique<FrictionRootView>(*vm);
        // The lockout runs from here until endLockout advances the scheduler. Every button in the
        // row stays disabled until then, as wholeRowDisabledDuringLockout checks.
        vm->startLockout();
        view->show();
        return *view;
    }
    // The search is recursive over all descendants, and yields null when the name is absent or the
    // widget is not a T.
    template <typename T = QWidget> T *find(const QString &name) const
    {
        return view->findChild<T *>(name);
    }
    // Shown within the card (its window need not be on a screen).
    bool shows(const QString &name) const
    {
        // Returns false for a name that is not found, so a missing widget counts as hidden.
        const QWidget *w = find(name);
        // isVisibleTo asks only whether the widget would show if the card showed, so the check
        // holds under an offscreen platform too.
        return w && w->isVisibleTo(view.get());
    }
    QString text(const QString &name) const
    {
        // Buttons are tried before labels. A name that is neither gives "-", which the header rows
        // use as the expected value for an absent allowance notice.
        if (auto *button = find<QAbstractButton>(name))
            return button->text();
        auto *label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("-");
    }
    void click(const QString &name)
    {
        QWidget *w = find(name);
        // A failure here returns only from this helper but is still recorded against the running
        // test.
        QVERIFY2(w, qPrintable(name));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Advancing by the lockout length is what enables the row. wholeRowDisabledDuringLockout shows
    // the row still disabled at 0.99 s and enabled after 0.01 s more.
    void endLockout() { scheduler.advance(FrictionViewModel::lockoutSeconds); }
    // Runs the layouts still pending, as the screen would before showing the card.
    void settle() const
    {
        // A pass can post new layout requests to parents, for instance after a height-for-width
        // change, so a few rounds let nested layouts reach their final geometry before sizes are
        // measured.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }
    // Every widget showing in the card that is cut: outside the card or its
    // parent, or given less height than its content needs; a button also
    // when narrower than its title on one line, unless it wraps the title
    // and has room for its longest word. Empty when all shows whole.
    QStringList cutWidgets() const
    {
        QStringList cut;
        const QRect card = view->rect();
        // Every descendant is checked, not just direct children, and the positions are mapped into
        // card coordinates.
        for (QWidget *w : view->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(view.get()))
                continue;
            const QRect r(w->mapTo(view.get(), QPoint()), w->size());
            // A widget held lower than its hint on purpose (the numeral) is not
            // cut, nor is a layout that gets less than it would like.
            const int least = !w->hasHeightForWidth() ? w->minimumSizeHint().height()
                              : w->layout() ? w->layout()->totalMinimumHeightForWidth(w->width())
                                            : w->heightForWidth(w->width());
            // Capping by the maximum height keeps a widget that is deliberately held lower than
            // its hint from being reported.
            const int needed = qMin(least, w->maximumHeight());
            const auto *button = qobject_cast<QAbstractButton *>(w);
            // Non-buttons have no width rule. A wrapping button needs its minimum hint width,
            // meaning room for its longest word, and a one-line button needs its full size-hint
            // width.
            const int neededWidth = !button                  ? 0
                                    : w->hasHeightForWidth() ? w->minimumSizeHint().width()
                                                             : w->sizeHint().width();
            // A widget is cut if it leaves the card, leaves its parent's rect, or falls short of
            // either need. An entry reads like "QPushButton name "title" at 10,300 120x20, needs
            // 140x24".
            if (!card.contains(r) || !w->parentWidget()->rect().contains(w->geometry()) ||
                w->height() < needed || w->width() < neededWidth)
                cut << QStringLiteral("%1 %2 \"%3\" at %4,%5 %6x%7, needs %8x%9")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                button ? button->text() : QString())
                           .arg(r.x())
                           .arg(r.y())
                           .arg(r.width())
                           .arg(r.height())
                           .arg(neededWidth)
                           .arg(needed);
        }
        return cut;
    }
    // The card as it looks now, light and dark, as <name>-light and <name>-dark.
    void shoot(const QString &name) const
    {
        // Each appearance is set application-wide before grabbing. Light is restored afterwards so
        // later tests render in light.
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            Environment::setApplicationAppearance(appearance);
            const QString shot =
                name + (appearance == Appearance::dark ? QStringLiteral("-dark") : "-light");
            // An empty returned path means the image was not saved.
            QVERIFY(!testing::screenshots::save(view->grab().toImage(), shot).isEmpty());
        }
        Environment::setApplicationAppearance(Appearance::light);
    }
    // The current data tag as part of a picture's name.
    static QString tagName()
    {
        // A tag such as "en, every option" loses its comma and has its spaces turned to dashes,
        // giving "en-every-option".
        return QString(QTest::currentDataTag()).remove(u',').replace(u' ', u'-');
    }

    // This is the event the view model is built for. Tests read its why answer after an open.
    std::shared_ptr<TriggerEvent> event;
    std::unique_ptr<FrictionViewModel> vm;
    // The view holds a reference to the view model. Being declared later, it is destroyed first,
    // before the view model it uses.
    std::unique_ptr<FrictionRootView> view;
};

// These are the buttons of the resting row, shown in every mode until open anyway is tapped.
const QStringList normalButtons{"friction.button.stepBack", "friction.button.openAnyway",
                                "friction.button.moreOptions"};
// This is the row that replaces the resting one while the firm countdown runs.
const QStringList firmButtons{"friction.button.firmCountdown", "friction.button.firmCancel"};

} // namespace

// Each test builds its own Card, so no panel state carries over between rows. Only the loaded
// translation and the application appearance are shared.
class tst_FrictionRootView : public QObject {
    Q_OBJECT

    TranslationLoader m_translations;

private slots:
    void initTestCase()
    {
        // Reduced motion is set once before any card exists, so every panel built here follows the
        // reduced-motion path.
        Motion::setReduceMotion(true);
        QVERIFY(m_translations.load("en"));
    }

    // Each row gives a mode, whether open anyway is tapped after the lockout, the expected
    // content, widgets that must show or be hidden, and the outcomes recorded. Gentle opens at
    // once into the reset, firm swaps in the countdown row, and brutal moves to the confession.
    void arrangementOfEachMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("tapOpenAnyway");
        QTest::addColumn<int>("content");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("recorded");
        const QString reflection = "friction.panel.reflectionField";
        // The Content values are stored as ints because the column is typed int; the test compares
        // them as ints too.
        const int normal = int(Content::normal), brutal = int(Content::brutal),
                  reset = int(Content::reset);
        // Every mode rests on the normal row, with the firm row and reflection field hidden and
        // nothing recorded.
        for (const QString mode : {"gentle", "firm", "brutal"})
            QTest::addRow("%s at rest", qPrintable(mode))
                << mode << false << normal << normalButtons << firmButtons + QStringList{reflection}
                << QStringList{};
        QTest::newRow("gentle opens at once") << "gentle" << true << reset << QStringList{}
                                              << QStringList{} << QStringList{"openAnyway"};
        QTest::newRow("firm counts down")
            << "firm" << true << normal << firmButtons + QStringList{reflection} << normalButtons
            << QStringList{};
        QTest::newRow("brutal asks for a confession")
            << "brutal" << true << brutal
            << QStringList{"friction.brutal.confession", "friction.brutal.countdown",
                           "friction.brutal.submit", "friction.brutal.cancel"}
            << QStringList{} << QStringList{};
    }
    void arrangementOfEachMode()
    {
        QFETCH(QString, mode);
        QFETCH(bool, tapOpenAnyway);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        // Three days gives a streak for the panel to show. The mode is the only thing that varies
        // between rows.
        Card card(mode, 3);
        card.open();
        card.endLockout();
        if (tapOpenAnyway)
            card.click("friction.button.openAnyway");
        // QTEST compares against the column with the given name in the current row.
        QTEST(int(card.view->content()), "content");
        for (const QString &name : shown)
            QVERIFY2(card.shows(name), qPrintable(name));
        for (const QString &name : hidden)
            QVERIFY2(!card.shows(name), qPrintable(name));
        QTEST(card.recorded, "recorded");
        // The card keeps this fixed size whatever it shows, which the layout tests below depend
        // on.
        QCOMPARE(card.view->size(), QSize(520, 420));
        QCOMPARE(card.view->objectName(), QString("friction.panel.root"));
    }

    // Each row gives a language, the day count, whether the allowance is on, and the expected
    // title, spoken phrase, open anyway text and allowance notice. Day 0 carries no streak clause
    // in English, and numbers are joined by no-break spaces. Only the allowance row shows the
    // notice, with its 15 minutes.
    void headerAndOpenAnywayLabel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("days");
        QTest::addColumn<bool>("allowance");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("spoken"); // numeral and title, as one phrase
        QTest::addColumn<QString>("openAnyway");
        QTest::addColumn<QString>("allowanceNotice");
        // clang-format off
        QTest::newRow("day 0") << "en" << 0LL << false << "days without Reddit"
                               << "0\u00a0days without Reddit" << "Open anyway" << "-";
        QTest::newRow("day 1") << "en" << 1LL << true << "day without Reddit"
                               << "1\u00a0day without Reddit"
                               << "Open anyway (your 1\u2011day streak resets)"
                               << "Today's 15\u2011minute allowance is used up.";
        QTest::newRow("day 12") << "en" << 12LL << false << "days without Reddit"
                                << "12\u00a0days without Reddit"
                                << "Open anyway (your 12\u2011day streak resets)" << "-";
        // Each language counts in its own way: French says "0 jour", Japanese has one form.
        QTest::newRow("German, day 1") << "de" << 1LL << false << "Tag ohne Reddit"
            << "1\u00a0Tag ohne Reddit"
            << "Trotzdem öffnen (deine Serie von 1\u00a0Tag beginnt von vorn)" << "-";
        QTest::newRow("German, day 2") << "de" << 2LL << false << "Tage ohne Reddit"
            << "2\u00a0Tage ohne Reddit"
            << "Trotzdem öffnen (deine Serie von 2\u00a0Tagen beginnt von vorn)" << "-";
        QTest::newRow("French, day 0") << "fr" << 0LL << false << "jour sans Reddit"
                                       << "0\u00a0jour sans Reddit" << "Ouvrir quand même" << "-";
        QTest::newRow("French, day 2") << "fr" << 2LL << false << "jours sans Reddit"
            << "2\u00a0jours sans Reddit"
            << "Ouvrir quand même (votre série de 2\u00a0jours repart à zéro)" << "-";
        QTest::newRow("Spanish, day 1") << "es" << 1LL << false << "día sin Reddit"
            << "1\u00a0día sin Reddit"
            << "Abrir igualmente (tu racha de 1\u00a0día vuelve a cero)" << "-";
        QTest::newRow("Japanese, day 1") << "ja" << 1LL << false << "Reddit なしの日数"
            << "Reddit なしで 1\u00a0日"
            << "それでも開く（1\u00a0日の連続記録がリセットされます）" << "-";
        QTest::newRow("Turkish, day 3") << "tr" << 3LL << false << "Reddit olmadan geçen gün"
            << "Reddit olmadan geçen 3\u00a0gün"
            << "Yine de aç (3\u00a0günlük serin sıfırlanır)" << "-";
        // clang-format on
    }
    // The language is loaded before the Card is built, so every text in the view comes from that
    // translation.
    void headerAndOpenAnywayLabel()
    {
        QFETCH(QString, language);
        QFETCH(qint64, days);
        QFETCH(bool, allowance);
        QFETCH(QString, title);
        QVERIFY(m_translations.load(language));
        Card card("firm", days);
        card.streak->setAllowanceEnabled(allowance);
        // The 15 minutes is set in every row but only shows where the allowance is enabled.
        card.streak->setAllowanceMinutes(15);
        card.open();
        QTEST(card.text("friction.button.openAnyway"), "openAnyway");
        QTEST(card.text("friction.panel.allowanceSpent"), "allowanceNotice");
        auto *numeral = card.view->findChild<DisplayNumeral *>();
        QVERIFY(numeral);
        QCOMPARE(numeral->value(), int(days));
        // The numeral has no accessible name of its own; the title label speaks the number and
        // title as one phrase, so the number is not read twice.
        QCOMPARE(numeral->accessibleName(), QString());
        QStringList texts;
        KitLabel *titleLabel = nullptr;
        // The title label is found by its text. All texts are kept so that a failure message lists
        // what was shown.
        for (KitLabel *label : card.view->findChildren<KitLabel *>()) {
            texts << label->text();
            if (label->text() == title)
                titleLabel = label;
        }
        QVERIFY2(titleLabel, qPrintable(texts.join(u" | ")));
        QTEST(titleLabel->accessibleName(), "spoken");
        QVERIFY(m_translations.load("en"));
    }

    // A clock set back behind the start: the panel counts day 0 from the
    // numeral to the confession and the reset, and breaks a 0-day run.
    void startAheadIsDayZero()
    {
        // Brutal mode is used so the test can reach the confession and the reset that follows it.
        Card card("brutal");
        // Placing the start one hour after the fixture's now makes the elapsed time negative, and
        // the panel counts that as day 0 throughout.
        card.streak->setStartedAt(card.now.addSecs(3600));
        // A best of 4 must survive breaking a 0-day streak, as the last check confirms.
        card.streak->setBestDays(4);
        card.open();
        QCOMPARE(card.view->findChild<DisplayNumeral *>()->value(), 0);
        QStringList texts;
        for (KitLabel *label : card.view->findChildren<KitLabel *>())
            texts << label->text();
        QVERIFY2(texts.contains("days without Reddit"), qPrintable(texts.join(u" | ")));
        QCOMPARE(card.text("friction.button.openAnyway"), QString("Open anyway"));

        card.endLockout();
        card.click("friction.button.openAnyway");
        const auto labels = card.view->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *l) {
            return l->text() == "Break your 0\u2011day streak?";
        }));
        // Forty characters meets the confession length, as the "exactly 40" row of brutalGate
        // shows, and the countdown is then run to its end.
        card.find<QPlainTextEdit>("friction.brutal.confession")->setPlainText(QString(40, u'x'));
        card.scheduler.advance(card.vm->countdownDuration());
        card.click("friction.brutal.submit");
        QCOMPARE(card.view->content(), Content::reset);
        QCOMPARE(card.view->findChild<ResetAnimationView *>()->value(), 0);
        QCOMPARE(card.streak->tombstones().size(), size_t(1));
        QCOMPARE(card.streak->tombstones().front()->days(), 0);
        QCOMPARE(card.streak->bestDays(), 4);
    }

    // The free pass is offered only when it is allowed and not used today. The external bypass is
    // offered only for an externalLink trigger that allows it, so an app trigger with the link
    // allowed still offers only the pause.
    void moreOptions_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("allowFreePass");
        QTest::addColumn<bool>("usedToday");
        QTest::addColumn<bool>("allowLink");
        QTest::addColumn<QStringList>("offered");
        const QString pause = "friction.button.pause", pass = "friction.button.freePass",
                      link = "friction.button.externalBypass";
        QTest::newRow("pause only") << "app" << false << false << false << QStringList{pause};
        QTest::newRow("free pass") << "app" << true << false << true << QStringList{pause, pass};
        QTest::newRow("free pass used today")
            << "app" << true << true << false << QStringList{pause};
        QTest::newRow("app trigger, link allowed")
            << "app" << false << false << true << QStringList{pause};
        QTest::newRow("external link")
            << "externalLink" << true << false << true << QStringList{pause, pass, link};
        QTest::newRow("external link not allowed")
            << "externalLink" << false << false << false << QStringList{pause};
    }
    void moreOptions()
    {
        QFETCH(QString, source);
        QFETCH(bool, allowFreePass);
        QFETCH(bool, usedToday);
        QFETCH(bool, allowLink);
        QFETCH(QStringList, offered);
        Card card("brutal", 2, source);
        card.streak->setAllowDailyFreePass(allowFreePass);
        card.streak->setAllowExternalLinkBypass(allowLink);
        // Spending the pass before the card opens makes it count as used today.
        if (usedToday)
            QVERIFY(card.bypass.useFreePass(card.streak->id()));
        card.open();
        card.endLockout();
        const QStringList all{"friction.button.pause", "friction.button.freePass",
                              "friction.button.externalBypass"};
        for (const QString &name : all)
            QVERIFY(!card.shows(name));
        auto *more = card.find<FrictionLinkButton>("friction.button.moreOptions");
        // When collapsed, the chevron reports false rather than no value.
        QCOMPARE(more->trailingChevronExpanded(), std::optional(false));
        // A screen reader reads whether the options show.
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(more);
        QCOMPARE(read->role(), QAccessible::Button);
        QCOMPARE(read->text(QAccessible::Name), more->text());
        // The more options button reads as expandable, and its expanded state follows each click.
        QVERIFY(read->state().expandable);
        QVERIFY(!read->state().expanded);
        card.click("friction.button.moreOptions");
        QCOMPARE(more->trailingChevronExpanded(), std::optional(true));
        QVERIFY(read->state().expanded);
        for (const QString &name : all)
            QCOMPARE(card.shows(name), offered.contains(name));
        card.click("friction.button.moreOptions");
        QVERIFY(!read->state().expanded);
        for (const QString &name : all)
            QVERIFY(!card.shows(name));

        // The last one offered is the one taken.
        card.click("friction.button.moreOptions");
        // The pause comes first in every list, so rows that offer only the pause take the pause.
        card.click(offered.last());
        const QMap<QString, QString> outcomes{
            {"friction.button.pause", "pause"},
            {"friction.button.freePass", "bypassFreePass"},
            {"friction.button.externalBypass", "bypassExternalLink"}};
        // Each option records its own outcome name, and only that name.
        QCOMPARE(card.recorded, QStringList{outcomes[offered.last()]});
    }

    void firmCountdownRowAndCancel()
    {
        Card card("firm", 4);
        card.open();
        card.endLockout();
        card.click("friction.button.moreOptions");
        card.click("friction.button.openAnyway");
        auto *countdown = card.find<CountdownButton>("friction.button.firmCountdown");
        // The countdown starts at 30 s and stays disabled while it counts.
        QCOMPARE(countdown->label(), QString("Open anyway in 30\u00a0s"));
        QVERIFY(!countdown->isEnabled());
        QCOMPARE(card.text("friction.button.firmCancel"), QString("Cancel"));

        // The reflection typed here must survive a cancel and end up as the event's why answer.
        card.find<QLineEdit>("friction.panel.reflectionField")->setText("bored");
        card.scheduler.advance(10);
        QCOMPARE(countdown->label(), QString("Open anyway in 20\u00a0s"));
        // A screen reader reads the label as it is now.
        QCOMPARE(QAccessible::queryAccessibleInterface(countdown)->text(QAccessible::Name),
                 countdown->label());
        // Ten of thirty seconds gives a progress of one third.
        QCOMPARE(countdown->shownProgress(), 1.0 / 3.0);
        QVERIFY(!countdown->isEnabled());
        // Clicking the disabled countdown records nothing.
        QTest::mouseClick(countdown, Qt::LeftButton);
        QCOMPARE(card.recorded, QStringList{});

        // Cancel brings back the resting row but leaves the more options expanded. The reflection
        // text is kept, and the countdown goes back to its full 30 s.
        card.click("friction.button.firmCancel");
        for (const QString &name : normalButtons)
            QVERIFY(card.shows(name));
        QVERIFY(!card.shows("friction.panel.reflectionField"));
        QVERIFY2(card.shows("friction.button.pause"), "more options stay as they were");
        QCOMPARE(card.vm->reflectionText(), QString("bored"));
        QCOMPARE(card.vm->countdownRemaining(), 30);

        // Again, to the end: the panel opens by itself and the reset plays.
        card.click("friction.button.openAnyway");
        // Letting the 30 s run out opens without a further click, recording openAnyway and moving
        // to the reset.
        card.scheduler.advance(30);
        QCOMPARE(card.recorded, QStringList{"openAnyway"});
        QCOMPARE(card.view->content(), Content::reset);
        QCOMPARE(card.event->whyAnswer() ? card.event->whyAnswer()->text() : QString(),
                 QString("bored"));
    }

    // Each row gives a confession, the seconds waited, the expected counter line, and whether the
    // wait line shows and submit is enabled. Blanks around the text do not count toward the 40
    // characters, so 39 plus blanks still needs 1. The emoji sequence counts as one character,
    // taking 39 to 40.
    void brutalGate_data()
    {
        QTest::addColumn<QString>("confession");
        QTest::addColumn<double>("waited");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<bool>("waitLine");
        QTest::addColumn<bool>("submitEnabled");
        const QString forty(40, u'x'), thirtyNine(39, u'x');
        QTest::newRow("39 and blanks") << " \n" + thirtyNine + "  \n\n"
                                       << 30.0 << "Characters still needed: 1" << false << false;
        QTest::newRow("exactly 40") << forty << 30.0 << "That's enough." << false << true;
        QTest::newRow("40 while waiting") << forty << 10.0 << "That's enough." << true << false;
        QTest::newRow("emoji is one character")
            << thirtyNine + QString::fromUtf8("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7")
            << 30.0 << "That's enough." << false << true;
        QTest::newRow("nothing yet") << "" << 0.0 << "Characters still needed: 40" << true << false;
    }
    void brutalGate()
    {
        QFETCH(QString, confession);
        QFETCH(double, waited);
        QFETCH(bool, submitEnabled);
        Card card("brutal", 5);
        card.open();
        card.endLockout();
        card.click("friction.button.openAnyway");
        QCOMPARE(card.view->content(), Content::brutal);
        const auto labels = card.view->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *l) {
            return l->text() == "Break your 5\u2011day streak?";
        }));
        card.find<QPlainTextEdit>("friction.brutal.confession")->setPlainText(confession);
        // The waits of 30 s let the countdown end; the wait of 10 s does not, so submit stays
        // disabled even with 40 characters.
        card.scheduler.advance(waited);
        auto *flow = card.view->findChild<BrutalConfessionFlow *>();
        QTEST(flow->counterLine(), "counter");
        QTEST(card.shows("friction.brutal.countdown"), "waitLine");
        auto *submit = card.find<DestructiveButton>("friction.brutal.submit");
        QCOMPARE(submit->isEnabled(), submitEnabled);

        // Submit is clicked even when it is disabled, to prove that nothing is recorded then.
        card.click("friction.brutal.submit");
        if (!submitEnabled) {
            QCOMPARE(card.recorded, QStringList{});
            // Cancel returns to the normal content and clears the confession in the view model.
            card.click("friction.brutal.cancel");
            QCOMPARE(card.view->content(), Content::normal);
            QCOMPARE(card.vm->brutalConfession(), QString());
            return;
        }
        // The reset plays over the flow; the streak is broken into a tombstone.
        QCOMPARE(card.recorded, QStringList{"openAnyway"});
        QCOMPARE(card.view->content(), Content::reset);
        QCOMPARE(card.streak->tombstones().size(), size_t(1));
        QVERIFY(card.event->whyAnswer());
    }

    void failureLine()
    {
        Card card("gentle");
        // Emptying the fixture's running list leaves nothing for the step back to hide, so it
        // reports failure.
        card.workspace.running.clear(); // nothing to hide: the step back fails
        card.open();
        QVERIFY(!card.shows("friction.panel.feedback"));
        card.endLockout();
        card.click("friction.button.stepBack");
        QCOMPARE(card.recorded, QStringList{"stepBack"});
        QVERIFY(card.shows("friction.panel.feedback"));
        auto *line = card.find<KitLabel>("friction.panel.feedback");
        QCOMPARE(line->text(), QString("Couldn't step back. Please close it yourself."));
        QCOMPARE(line->color(), Color::warning());
        // The feedback line sits below the more options button, not over the row.
        QVERIFY(line->y() >
                card.find("friction.button.moreOptions")->mapTo(card.view.get(), QPoint()).y());
        // The line hides by itself after the failure line duration.
        card.scheduler.advance(FrictionViewModel::failureLineSeconds);
        QVERIFY(!card.shows("friction.panel.feedback"));
    }

    // The failure line comes under whatever the card shows at that moment,
    // in the card's fixed size: it and everything above it show whole.
    void failureLineShowsWhole_data()
    {
        // Each row gives a language, mode, source, whether more options are expanded, and whether
        // the firm countdown runs. Six languages times five arrangements give thirty rows.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("moreOptions");
        QTest::addColumn<bool>("countingDown");
        struct Arrangement {
            const char *name, *mode, *source;
            bool moreOptions, countingDown;
        };
        const Arrangement arrangements[] = {
            {"gentle", "gentle", "app", false, false},
            {"firm", "firm", "app", false, false},
            {"brutal, more options", "brutal", "app", true, false},
            {"brutal, link, every option", "brutal", "externalLink", true, false},
            // Step back is hidden while the countdown runs; the view model
            // is asked directly, for the fullest column there is.
            {"firm counting down, reflection", "firm", "app", false, true},
        };
        for (const QString language : {"en", "tr", "de", "es", "fr", "ja"}) {
            for (const Arrangement &a : arrangements)
                QTest::addRow("%s, %s", qPrintable(language), a.name)
                    << language << QString::fromLatin1(a.mode) << QString::fromLatin1(a.source)
                    << a.moreOptions << a.countingDown;
        }
    }
    void failureLineShowsWhole()
    {
        QFETCH(QString, language);
        QFETCH(QString, mode);
        QFETCH(QString, source);
        QFETCH(bool, moreOptions);
        QFETCH(bool, countingDown);
        QVERIFY(m_translations.load(language));
        // Twelve days and every allowance and option turned on give the longest texts and the most
        // widgets each mode can show.
        Card card(mode, 12, source);
        card.streak->setAllowanceEnabled(true);
        card.streak->setAllowanceMinutes(15);
        card.streak->setAllowDailyFreePass(true);
        card.streak->setAllowExternalLinkBypass(true);
        card.workspace.running.clear(); // nothing to hide: the step back fails
        card.open();
        // The view's locale is set to the loaded language so its formatting matches the
        // translation.
        card.view->setLocale(QLocale(language));
        card.endLockout();
        if (moreOptions)
            card.click("friction.button.moreOptions");
        if (countingDown) {
            card.click("friction.button.openAnyway");
            // Calling the view model directly shows the failure line while the countdown row and
            // reflection field are up.
            card.vm->stepBack();
        } else {
            card.click("friction.button.stepBack");
        }
        card.settle();
        auto *line = card.find<KitLabel>("friction.panel.feedback");
        QVERIFY(card.shows("friction.panel.feedback"));
        QCOMPARE(line->text(), qtTrId("friction.feedback.stepBackFailed"));
        QCOMPARE(card.shows("friction.panel.reflectionField"), countingDown);
        QCOMPARE(card.shows("friction.button.externalBypass"), moreOptions && source != "app");

        // The feedback line must first have its full height at its width. Then nothing in the card
        // may be cut.
        QVERIFY2(line->height() >= line->heightForWidth(line->width()),
                 qPrintable(QStringLiteral("%1 high, needs %2 at %3 wide")
                                .arg(line->height())
                                .arg(line->heightForWidth(line->width()))
                                .arg(line->width())));
        const QStringList cut = card.cutWidgets();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));

        // Screenshots are saved only for English, German and French.
        if (language == "en" || language == "de" || language == "fr")
            card.shoot("friction-failure-" + Card::tagName());
        QVERIFY(m_translations.load("en"));
    }

    // Every title the panel shows, in every language, shows whole in the
    // card's fixed size: with every more option offered at once, while the
    // firm countdown runs, and in the confession flow.
    void everyTitleShowsWhole_data()
    {
        // Each language gets three rows: gentle with every more option expanded, firm counting
        // down, and brutal in the confession. That makes eighteen rows, each listing the buttons
        // whose titles must show.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("titled");
        const QStringList options{"friction.button.stepBack",    "friction.button.openAnyway",
                                  "friction.button.moreOptions", "friction.button.pause",
                                  "friction.button.freePass",    "friction.button.externalBypass"};
        const QStringList confession{"friction.brutal.cancel", "friction.brutal.submit"};
        for (const QString language : {"en", "tr", "de", "es", "fr", "ja"}) {
            QTest::addRow("%s, every option", qPrintable(language))
                << language << "gentle" << options;
            QTest::addRow("%s, counting down", qPrintable(language))
                << language << "firm" << firmButtons;
            QTest::addRow("%s, confession", qPrintable(language))
                << language << "brutal" << confession;
        }
    }
    void everyTitleShowsWhole()
    {
        QFETCH(QString, language);
        QFETCH(QString, mode);
        QFETCH(QStringList, titled);
        QVERIFY(m_translations.load(language));
        // An externalLink trigger with the free pass and link allowed offers all three more
        // options.
        Card card(mode, 12, "externalLink");
        card.streak->setAllowDailyFreePass(true);
        card.streak->setAllowExternalLinkBypass(true);
        card.open();
        card.view->setLocale(QLocale(language));
        card.endLockout();
        // Gentle expands the options. Firm and brutal tap open anyway, which brings up the
        // countdown row or the confession.
        if (mode == "gentle")
            card.click("friction.button.moreOptions");
        else
            card.click("friction.button.openAnyway");
        card.settle();
        for (const QString &name : titled)
            QVERIFY2(card.shows(name), qPrintable(name));
        const QStringList cut = card.cutWidgets();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        if (language == "de" || language == "fr")
            card.shoot("friction-titles-" + Card::tagName());
        QVERIFY(m_translations.load("en"));
    }

    void wholeRowDisabledDuringLockout_data()
    {
        // Each row names the button that is clicked during the lockout, and again after it ends.
        QTest::addColumn<QString>("button");
        QTest::newRow("step back") << "friction.button.stepBack";
        QTest::newRow("open anyway") << "friction.button.openAnyway";
        QTest::newRow("more options") << "friction.button.moreOptions";
    }
    void wholeRowDisabledDuringLockout()
    {
        QFETCH(QString, button);
        Card card("gentle", 2);
        card.open();
        const auto buttons = card.view->buttonRow()->findChildren<QAbstractButton *>();
        for (auto *b : buttons)
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        auto *stepBack = card.find<FrictionPrimaryButton>("friction.button.stepBack");
        // During the lockout the step back button has its disabled look and no shadow.
        QCOMPARE(stepBack->enabledLook(), 0.0);
        QCOMPARE(stepBack->currentShadowOpacity(), 0.0);
        card.click(button);
        // A click at once and another at 0.99 s both fall inside the lockout, so nothing is
        // recorded, the content stays normal and no option opens.
        card.scheduler.advance(0.99);
        card.click(button);
        QCOMPARE(card.recorded, QStringList{});
        QCOMPARE(card.view->content(), Content::normal);
        QVERIFY(!card.shows("friction.button.pause"));

        // The last 0.01 s ends the lockout and enables the row.
        card.scheduler.advance(0.01);
        for (auto *b : buttons) {
            // The countdown button is disabled by itself while it counts.
            if (b->objectName() != "friction.button.firmCountdown")
                QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        }
        // Once enabled, the step back button shows its full look and its set shadow opacity.
        QCOMPARE(stepBack->enabledLook(), 1.0);
        QCOMPARE(stepBack->currentShadowOpacity(), FrictionPrimaryButton::shadowOpacity);
        card.click(button);
        // Step back and open anyway record an outcome, while more options reveals the pause, so
        // either check passes for its own button.
        QVERIFY(!card.recorded.isEmpty() || card.shows("friction.button.pause"));
    }
};

// QTEST_MAIN builds the application object and runs every private slot, with each data row in
// turn.
QTEST_MAIN(tst_FrictionRootView)
#include "tst_FrictionRootView.moc"
