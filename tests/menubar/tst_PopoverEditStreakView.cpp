/*
 * Tests the popover's streak edit screen against a fixture store. EditRig adds one streak named
 * "Reading", saves it and logs the engine's follow-up signals into effects; tests shape the streak
 * first and then call build() to create the view. Controls are found by object name, driven with
 * simulated clicks and keys, and judged by the stored streak, the number of saves, the logged
 * effects and the planning calls. TwoViewsRig opens the same streak a second time in the editor
 * window's detail sheet, so changes can be checked in both views.
 */
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "EditorFixture.h"
#include "editor/AppPicker.h"
#include "editor/DeleteConfirmContent.h"
#include "editor/DomainListInput.h"
#include "editor/SegmentedControl.h"
#include "editor/StreakDetailSheet.h"
#include "menubar/ClampedLabel.h"
#include "menubar/PopoverBackHeader.h"
#include "menubar/PopoverEditStreakView.h"
#include "model/Tombstone.h"
#include "ui/KitLabel.h"
#include "ui/Motion.h"
#include "ui/TranslationLoader.h"

using namespace halvex;

namespace {

using Edit = std::function<void(PopoverEditStreakView &)>;
using Stored = std::function<QVariant(const Streak &)>;

// Fixture that holds the streak under test and the view built on it; effects records the engine's
// signals in the order they arrive.
struct EditRig : editortest::ScreensFixture {
    std::shared_ptr<Streak> streak;
    std::unique_ptr<PopoverEditStreakView> view;
    QStringList effects;

    explicit EditRig(StreakType type = StreakType::site)
    {
        streak = add("Reading", {type == StreakType::site ? "a.com" : "code"}, 24 * 5, 0, type);
        // A fixed past stamp, so a later updatedAt at or after the test's start time proves that
        // an edit stamped it again.
        streak->setUpdatedAt(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC));
        save();
        // The connections are made after the first save, so setting up the streak logs nothing. A
        // streaksChanged signal logs "reload" and a rulesChangedSubject signal logs "rules".
        QObject::connect(&engine, &StreakEngine::streaksChanged, [this] { effects << "reload"; });
        QObject::connect(&engine, &StreakEngine::rulesChangedSubject,
                         [this](bool) { effects << "rules"; });
        // Routes milestone planning into the fixture's planning object, whose calls list the tests
        // count.
        engine.setMilestonePlanning(&planning);
    }
    // The view takes the streak's id rather than the object, so it depends on the streak already
    // being stored. Call this only after the streak has been shaped and saved.
    void build()
    {
        view = std::make_unique<PopoverEditStreakView>(streak->id(), persistence, engine,
                                                       apps.index());
        view->resize(340, 520);
        view->show();
    }
    // Records a broken run of the given number of days that ended one day ago. For example, 3
    // gives a run from now minus 4 days to now minus 1 day, linked to the test streak. The QVERIFY
    // here fails the test but returns only from this helper.
    void broke(qint64 days)
    {
        auto t = std::make_shared<Tombstone>(QUuid::createUuid(), days, now.addDays(-days - 1),
                                             now.addDays(-1), std::nullopt, "firm");
        context().insert(t);
        QVERIFY(t->setStreak(streak));
    }
    // Stops the run with the missing name instead of returning null, so a renamed control fails
    // loudly rather than crashing on a null dereference later.
    template <class T = QWidget> T *child(const QString &name)
    {
        auto *w = view->findChild<T *>(name);
        if (!w)
            qFatal("no %s", qPrintable(name));
        return w;
    }
};

void click(QWidget *w)
{
    // Left-clicks at the widget's centre, with no modifier keys.
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Works on any widget, not only the rig's view, so the same lookups can serve both the popover and
// the detail sheet.
template <class T = QWidget> T *named(QWidget &view, const char *name)
{
    auto *w = view.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

// What a view shows in the controls of these names: texts, on or off, the
// chosen segment.
QStringList showing(QWidget &view, const QStringList &names)
{
    // Every widget with a given name adds one entry, in name order and then in child order. A
    // widget of any other kind adds nothing, so two views compare equal only when they show the
    // same things in the same order.
    QStringList read;
    for (const QString &name : names) {
        for (QWidget *w : view.findChildren<QWidget *>(name)) {
            if (auto *field = qobject_cast<QLineEdit *>(w))
                read << field->text();
            else if (auto *label = qobject_cast<QLabel *>(w))
                read << label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                read << QString::fromLatin1(button->isChecked() ? "on" : "off");
            else if (auto *segments = qobject_cast<SegmentedControl *>(w))
                read << QString::number(segments->selectedIndex());
        }
    }
    return read;
}

using Act = std::function<void(QWidget &)>;

// The streak open twice on one store: in the popover's edit screen and in
// the editor window's detail sheet.
struct TwoViewsRig : EditRig {
    // The editor window's detail sheet, built on the same persistence and engine as the popover
    // view.
    std::unique_ptr<StreakDetailSheet> sheet;

    using EditRig::EditRig;
    void build()
    {
        // The popover is built first and the sheet second; both stay shown so that each reacts to
        // the other's saves.
        EditRig::build();
        sheet = std::make_unique<StreakDetailSheet>(
            streak->id(),
            StreakDetailSheet::Services{persistence, engine, planning, apps.index(), scheduler});
        sheet->show();
    }
};

} // namespace

class tst_PopoverEditStreakView : public QObject {
    Q_OBJECT

    TranslationLoader m_translations;

private slots:
    void initTestCase()
    {
        // Turning off animations lets a changed screen settle at once, without waiting for
        // transitions.
        Motion::setReduceMotion(true);
        // English strings are loaded so that texts such as "days" and "Back" can be compared
        // verbatim.
        QVERIFY(m_translations.load("en"));
    }

    // The line under the header: the current run, the best (the current one
    // when it beats the stored best) and the rounded mean of every run.
    void summary_data()
    {
        // The average counts the current run together with the broken ones. In "7 / 3 rounds
        // down", (0 + 3 + 4) / 3 = 2.33 gives 2. In "2.5 rounds up", (0 + 5) / 2 gives 3. In
        // "stored best", (12 + 30) / 2 = 21, and the stored best of 30 wins over the current 12. A
        // non-breaking space joins the number to "days".
        QTest::addColumn<int>("currentDays");
        QTest::addColumn<int>("storedBest");
        QTest::addColumn<QList<int>>("broken");
        QTest::addColumn<QString>("text");
        QTest::newRow("no broken runs") << 5 << 3 << QList<int>{} << "5\u00a0days · best 5 · avg 5";
        QTest::newRow("7 / 3 rounds down")
            << 0 << 4 << QList<int>{3, 4} << "0\u00a0days · best 4 · avg 2";
        QTest::newRow("2.5 rounds up") << 0 << 5 << QList<int>{5} << "0\u00a0days · best 5 · avg 3";
        QTest::newRow("stored best")
            << 12 << 30 << QList<int>{30} << "12\u00a0days · best 30 · avg 21";
    }
    void summary()
    {
        QFETCH(int, currentDays);
        QFETCH(int, storedBest);
        QFETCH(QList<int>, broken);
        QFETCH(QString, text);
        EditRig rig;
        // The extra minute puts the start just past a whole-day boundary, so the current run
        // counts exactly currentDays. For example, 5 sets the start 5 days and 60 seconds ago.
        rig.streak->setStartedAt(rig.now.addSecs(-qint64(currentDays) * 86400 - 60));
        rig.streak->setBestDays(storedBest);
        for (int days : broken)
            rig.broke(days);
        QVERIFY(rig.save());
        rig.build();
        QCOMPARE(rig.view->summary()->text(), text);
        QCOMPARE(rig.view->header()->titleLabel()->text(), "Reading");
    }

    // Every control writes at once through the edit bindings: the value is
    // stored and saved, updatedAt stamped, and each field's own follow-ups run.
    void editsReachTheStore_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QStringList>("effects");
        QTest::addColumn<int>("plans");
        // Builds an edit that clicks the control of the given name.
        const auto field = [](const char *name) {
            return [name](PopoverEditStreakView &v) {
                click(v.findChild<QWidget *>(QString::fromLatin1(name)));
            };
        };
        const int site = int(StreakType::site);
        // Each row gives the streak type, the edit, how to read the stored value, the value
        // expected, the follow-up signals in order, and the number of milestone planning calls.
        // Only the name and notification edits plan milestones.
        QTest::newRow("name") << site << Edit([](PopoverEditStreakView &v) {
            auto *name = v.findChild<QLineEdit *>("streakEditor.field.name");
            name->end(false);
            QTest::keyClicks(name, "!");
        }) << Stored([](const Streak &s) { return s.name(); })
                              << QVariant("Reading!") << QStringList{"reload"} << 1;
        QTest::newRow("sites") << site << Edit([](PopoverEditStreakView &v) {
            QTest::keyClick(v.findChild<QLineEdit *>("streakEditor.domains.field"), 'x');
        }) << Stored([](const Streak &s) { return s.domains(); })
                               << QVariant(QStringList{"a.comx"}) << QStringList{} << 0;
        QTest::newRow("apps") << int(StreakType::app) << Edit([](PopoverEditStreakView &v) {
            v.findChild<AppPicker *>()->remove("code");
        }) << Stored([](const Streak &s) { return s.bundleIdentifiers(); })
                              << QVariant(QStringList{}) << QStringList{} << 0;
        QTest::newRow("mode") << site << Edit(field("streakEditor.mode.brutal"))
                              << Stored([](const Streak &s) { return s.modeRaw(); })
                              << QVariant("brutal") << QStringList{"reload"} << 0;
        QTest::newRow("active window")
            << site << Edit(field("streakEditor.activeWindow.toggle"))
            << Stored([](const Streak &s) { return s.activeWindowEnabled(); }) << QVariant(true)
            << QStringList{} << 0;
        QTest::newRow("allowance") << site << Edit(field("streakEditor.allowance.toggle"))
                                   << Stored([](const Streak &s) { return s.allowanceEnabled(); })
                                   << QVariant(true) << QStringList{"reload", "rules"} << 0;
        QTest::newRow("free pass") << site << Edit(field("streakEditor.toggle.freePass"))
                                   << Stored([](const Streak &s) { return s.allowDailyFreePass(); })
                                   << QVariant(false) << QStringList{} << 0;
        QTest::newRow("external links")
            << site << Edit(field("streakEditor.toggle.externalLink"))
            << Stored([](const Streak &s) { return s.allowExternalLinkBypass(); })
            << QVariant(false) << QStringList{} << 0;
        QTest::newRow("notifications")
            << site << Edit(field("streakEditor.toggle.notifications"))
            << Stored([](const Streak &s) { return s.notificationsEnabled(); }) << QVariant(false)
            << QStringList{"reload"} << 1;
    }
    void editsReachTheStore()
    {
        QFETCH(int, type);
        QFETCH(Edit, edit);
        QFETCH(Stored, stored);
        QFETCH(QVariant, expected);
        QFETCH(QStringList, effects);
        QFETCH(int, plans);
        EditRig rig{StreakType(type)};
        rig.build();
        // Counted from here, so the save made while the rig was set up is not included.
        QSignalSpy saves(&rig.context(), &ModelContext::didSave);
        rig.effects.clear();
        const QDateTime before = QDateTime::currentDateTimeUtc();

        edit(*rig.view);
        // Delivers the queued slot calls posted to the engine, so follow-ups sent through queued
        // connections have run before the checks.
        QCoreApplication::sendPostedEvents(&rig.engine, QEvent::MetaCall);

        QCOMPARE(stored(*rig.streak), expected);
        QVERIFY(rig.streak->updatedAt() >= before);
        // Exactly one save per edit, with nothing left unsaved afterwards.
        QCOMPARE(saves.count(), 1);
        QVERIFY(!rig.context().hasChanges());
        QCOMPARE(rig.effects, effects);
        QCOMPARE(int(rig.planning.calls.size()), plans);
    }

    // Renames go keystroke by keystroke, trimmed of blanks; a blank name is
    // never stored, and the field keeps what was typed.
    void renameAsTyped()
    {
        EditRig rig;
        rig.build();
        auto *name = rig.child<QLineEdit>("streakEditor.field.name");
        // Selecting all first makes the typed text replace "Reading" rather than add to it.
        name->selectAll();
        QTest::keyClicks(name, " News ");
        QCOMPARE(rig.streak->name(), "News");
        QCOMPARE(name->text(), " News ");
        QCOMPARE(rig.view->header()->titleLabel()->text(), "News");
        // The name is stored after each key, trimmed. The six backspaces run as follows: " News"
        // stores "News", " New" stores "New", " Ne" stores "Ne", " N" stores "N", then " " and ""
        // are blank and store nothing. The last stored name stays "N".
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(name->text(), "");
        QCOMPARE(rig.streak->name(), "N");
        // Shown again, the blanked field reads the stored name.
        rig.view->hide();
        rig.view->show();
        QCOMPARE(name->text(), "N");
        QCOMPARE(rig.streak->name(), "N");
    }

    // A rename made elsewhere shows in the field at once, the cursor where
    // it was or at the end; the field writes nothing back, not even a
    // trimmed name.
    void nameFollowsARenameElsewhere_data()
    {
        // The caret keeps its place when it still fits in the new text. In "shorter", a caret at 7
        // lands at the end of "Read", which is 4.
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("renamed");
        QTest::addColumn<int>("cursor");
        QTest::newRow("longer") << 3 << "Reading Plus" << 3;
        QTest::newRow("shorter") << 7 << "Read" << 4;
        QTest::newRow("with blanks") << 2 << " Spaced\t" << 2;
    }
    void nameFollowsARenameElsewhere()
    {
        QFETCH(int, caret);
        QFETCH(QString, renamed);
        QFETCH(int, cursor);
        EditRig rig;
        rig.build();
        auto *name = rig.child<QLineEdit>("streakEditor.field.name");
        name->setCursorPosition(caret);
        QSignalSpy saves(&rig.context(), &ModelContext::didSave);

        // The rename is done on the model and saved as if it came from elsewhere; the one save
        // counted is this one.
        rig.streak->setName(renamed);
        QVERIFY(rig.save());
        QCOMPARE(name->text(), renamed);
        QCOMPARE(name->cursorPosition(), cursor);
        // The untrimmed name, tabs included, stays stored, which shows that the field wrote
        // nothing back.
        QCOMPARE(rig.streak->name(), renamed);
        QCOMPARE(saves.count(), 1);
    }

    // One streak in the popover's edit screen and in the editor window: a
    // change made in one shows in the other, and an edit made there
    // afterwards keeps it; both end showing the same.
    void twoViewsOfOneStreak_data()
    {
        QTest::addColumn<bool>("popoverFirst");
        QTest::addColumn<int>("type");
        QTest::addColumn<Act>("inFirst");
        QTest::addColumn<Act>("inSecond");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QVariant>("expected");
        const auto press = [](const char *name) {
            // Clicks the named control in whichever view it is given.
            return Act([name](QWidget &view) { click(named(view, name)); });
        };
        const auto type = [](const char *name, const QString &keys) {
            return Act([name, keys](QWidget &view) {
                // Takes the last field of that name and types at its end. In the sites case, after
                // the add button, this is the field that yields the second domain.
                auto *field = view.findChildren<QLineEdit *>(QString::fromLatin1(name)).last();
                field->end(false);
                QTest::keyClicks(field, keys);
            });
        };
        const int site = int(StreakType::site);
        struct Section {
            const char *name;
            int type;
            Act inFirst;
            Act inSecond;
            QStringList controls;
            Stored stored;
            QVariant expected;
        };
        // Each section changes one part of the streak in the first view, then makes a second edit
        // in the other view. The controls listed are the ones both views must show alike, and the
        // last two entries give the stored result expected after both edits.
        const QList<Section> sections{
            {"name",
             site,
             type("streakEditor.field.name", " Plus"),
             type("streakEditor.field.name", "!"),
             {"streakEditor.field.name"},
             [](const Streak &s) { return s.name(); },
             "Reading Plus!"},
            {"sites",
             site,
             type("streakEditor.domains.field", "x"),
             [type](QWidget &view) {
                 click(named(view, "streakEditor.domains.add"));
                 // The new domain goes into the field that the add button made, after the first
                 // view has already changed "a.com" to "a.comx".
                 type("streakEditor.domains.field", "b.com")(view);
             },
             {"streakEditor.domains.field"},
             [](const Streak &s) { return s.domains(); },
             QStringList{"a.comx", "b.com"}},
            {"apps",
             int(StreakType::app),
             [](QWidget &view) { view.findChild<AppPicker *>()->append({"firefox-esr"}); },
             [](QWidget &view) { view.findChild<AppPicker *>()->remove("code"); },
             {"streakEditor.apps.identifier"},
             [](const Streak &s) { return s.bundleIdentifiers(); },
             QStringList{"firefox-esr"}},
            // A section of one choice: the edit after is beside it.
            {"mode",
             site,
             press("streakEditor.mode.brutal"),
             press("streakEditor.toggle.externalLink"),
             {"streakEditor.mode.gentle", "streakEditor.mode.firm", "streakEditor.mode.brutal"},
             [](const Streak &s) { return s.modeRaw(); },
             "brutal"},
            {"active hours and days",
             site,
             press("streakEditor.activeWindow.toggle"),
             press("streakEditor.activeWindow.day.1"),
             {"streakEditor.activeWindow.toggle", "streakEditor.activeWindow.day.1",
              "streakEditor.activeWindow.day.2"},
             [](const Streak &s) {
                 // Both values are read together, so the toggle made in the first view and the day
                 // pressed in the second view must both survive.
                 return QVariantList{s.activeWindowEnabled(), s.activeWeekdaysMask()};
             },
             QVariantList{true, 0x7E}},
            {"allowance",
             site,
             press("streakEditor.allowance.toggle"),
             [](QWidget &view) {
                 // Segment 3 of the minutes control is expected to store 60, alongside the
                 // allowance turned on in the first view.
                 named<SegmentedControl>(view, "streakEditor.allowance.minutes")->activate(3);
             },
             {"streakEditor.allowance.toggle", "streakEditor.allowance.minutes"},
             [](const Streak &s) {
                 return QVariantList{s.allowanceEnabled(), s.allowanceMinutes()};
             },
             QVariantList{true, 60}},
            {"switches",
             site,
             [press](QWidget &view) {
                 // Both switches start on and are turned off here; the external-link switch is
                 // turned off in the other view, so all three end false.
                 press("streakEditor.toggle.freePass")(view);
                 press("streakEditor.toggle.notifications")(view);
             },
             press("streakEditor.toggle.externalLink"),
             {"streakEditor.toggle.freePass", "streakEditor.toggle.externalLink",
              "streakEditor.toggle.notifications"},
             [](const Streak &s) {
                 return QVariantList{s.allowDailyFreePass(), s.allowExternalLinkBypass(),
                                     s.notificationsEnabled()};
             },
             QVariantList{false, false, false}},
        };
        for (const Section &section : sections) {
            // Every section runs twice, once with each view first, which gives fourteen rows.
            for (const bool popoverFirst : {true, false}) {
                QTest::addRow("%s, %s first", section.name, popoverFirst ? "popover" : "editor")
                    << popoverFirst << section.type << section.inFirst << section.inSecond
                    << section.controls << section.stored << section.expected;
            }
        }
    }
    void twoViewsOfOneStreak()
    {
        QFETCH(bool, popoverFirst);
        QFETCH(int, type);
        QFETCH(Act, inFirst);
        QFETCH(Act, inSecond);
        QFETCH(QStringList, controls);
        QFETCH(Stored, stored);
        QFETCH(QVariant, expected);
        TwoViewsRig rig{StreakType(type)};
        rig.build();
        // The order is swapped by row, so a change is checked going from the popover to the sheet
        // and from the sheet to the popover.
        QWidget &first = popoverFirst ? static_cast<QWidget &>(*rig.view) : *rig.sheet;
        QWidget &second = popoverFirst ? static_cast<QWidget &>(*rig.sheet) : *rig.view;
        const QStringList before = showing(second, controls);
        // A non-empty reading confirms the named controls exist, so the equality checks below
        // cannot pass on two empty lists.
        QVERIFY(!before.isEmpty());
        QCOMPARE(showing(first, controls), before);

        inFirst(first);
        // The first view must itself show the change, and the second view must match it before any
        // edit is made there.
        QVERIFY(showing(first, controls) != before);
        QCOMPARE(showing(second, controls), showing(first, controls));
        inSecond(second);
        QCOMPARE(stored(*rig.streak), expected);
        QCOMPARE(showing(first, controls), showing(second, controls));
        // Both edits have been saved, leaving nothing pending in the context.
        QVERIFY(!rig.context().hasChanges());
    }

    // A streak deleted elsewhere turns the screen into its not-found note,
    // whose one button (reading "Back") returns to the list; nothing the old
    // controls do reaches the store.
    void deletedElsewhere()
    {
        EditRig rig;
        rig.build();
        // The controls are looked up before the delete, so the old widgets can still be driven
        // after the screen switches to its note.
        auto *name = rig.child<QLineEdit>("streakEditor.field.name");
        auto *freePass = rig.child("streakEditor.toggle.freePass");
        QVERIFY(rig.engine.deleteStreak(rig.streak->id()));
        QVERIFY(!rig.view->showsStreak());
        QVERIFY(rig.child("popover.edit.notFound")->isVisible());
        auto *back = rig.child<QAbstractButton>("popover.edit.notFound.back");
        QCOMPARE(back->text(), "Back");

        QSignalSpy saves(&rig.context(), &ModelContext::didSave);
        // Typing and clicking into the detached controls must not save anything or rename the
        // deleted streak object.
        name->setText("Ghost");
        click(freePass);
        QCOMPARE(saves.count(), 0);
        QCOMPARE(rig.streak->name(), "Reading");
        // The fixture's stored() is expected to read zero after the delete.
        QCOMPARE(rig.stored(), 0);

        // The back button is the only way out of the note, and each click emits dismissed once.
        QSignalSpy dismissed(rig.view.get(), &PopoverEditStreakView::dismissed);
        click(back);
        QCOMPARE(dismissed.count(), 1);
    }

    // Exactly "app" picks applications; any other stored type lists sites.
    void targetsFollowTheStoredType_data()
    {
        // "usb" stands for a type the code does not know; it must fall back to the site list, the
        // same as "site".
        QTest::addColumn<QString>("typeRaw");
        QTest::addColumn<bool>("apps");
        QTest::newRow("app") << "app" << true;
        QTest::newRow("site") << "site" << false;
        QTest::newRow("unknown") << "usb" << false;
    }
    void targetsFollowTheStoredType()
    {
        QFETCH(QString, typeRaw);
        QFETCH(bool, apps);
        EditRig rig;
        // The raw type is set before build() and without a save, so the view reads it from the
        // in-memory streak when it is created.
        rig.streak->setTypeRaw(typeRaw);
        rig.build();
        // Exactly one of the two pickers exists for each type.
        QCOMPARE(rig.view->findChild<AppPicker *>() != nullptr, apps);
        QCOMPARE(rig.view->findChild<DomainListInput *>() != nullptr, !apps);
    }
};

// The .moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(tst_PopoverEditStreakView)
#include "tst_PopoverEditStreakView.moc"
