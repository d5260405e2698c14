/*
 * Tests the first-streak onboarding screen: which typed sites it accepts, what it commits to the
 * coordinator, how it restores a commit, and how its application picker drives the chooser. Each
 * test builds a Fixture over a fake desktop and a coordinator, calls show(), then finds widgets by
 * object name and clicks or types into them. Coordinator values read by the screen must be set
 * before show(), since the screen is built over them then. answerChooser must be queued before the
 * click that opens the chooser, because its timer does its work inside the chooser's modal run.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "OnboardingFixture.h"
#include "editor/ApplicationChooser.h"
#include "onboarding/FirstStreakScreen.h"
#include "onboarding/OnboardingCoordinator.h"
#include "ui/KitLabel.h"
#include "ui/Motion.h"
#include "ui/PrimaryButton.h"
#include "ui/SecondaryButton.h"
#include "ui/Symbol.h"
#include "ui/TextInputField.h"

using namespace halvex;
using Kind = FirstStreakSelection::Kind;
using OptionalText = std::optional<QString>;

// Lets QTest columns and QFETCH carry std::optional<QString>, so a field can be absent rather than
// merely empty.
Q_DECLARE_METATYPE(OptionalText)

namespace {

// The screen over a coordinator, shown, with the desktop's applications.
struct Fixture {
    onboardingtest::Desktop desktop;
    OnboardingCoordinator coordinator;
    // Null until show(); declared last, so it is destroyed before the coordinator and desktop it
    // was built over.
    std::unique_ptr<FirstStreakScreen> screen;

    void show()
    {
        // The screen takes the coordinator's current values here, which is why
        // restoresTheLastCommit sets them first.
        screen = std::make_unique<FirstStreakScreen>(coordinator, desktop.index());
        screen->show();
    }
    QAbstractButton *row(const QString &name, const QString &preset = {}) const
    {
        // Several preset rows share one object name; a non-empty preset narrows by their "preset"
        // property, an empty one returns the first match, and no match gives nullptr.
        for (auto *button : screen->findChildren<QAbstractButton *>(name))
            if (preset.isEmpty() || button->property("preset") == preset)
                return button;
        return nullptr;
    }
    void type(const QString &text) const
    {
        QLineEdit *input = screen->findChild<TextInputField *>()->input();
        // Cleared first so earlier text does not prefix the new keystrokes.
        input->clear();
        QTest::keyClicks(input, text);
    }
    bool canContinue() const
    {
        return screen->findChild<PrimaryButton *>("onboarding.firstStreak.continue")->isEnabled();
    }
    bool showsInvalid() const
    {
        // isVisibleTo the screen asks whether the label would show with the screen, independent of
        // the window's own state.
        return screen->findChild<KitLabel *>("onboarding.firstStreak.custom.website.invalid")
            ->isVisibleTo(screen.get());
    }
    QString coordinatorFields() const
    {
        // One '|'-joined line of preset, domain, bundle id and app name, "-" for each absent
        // field; after committing the Notes application it reads "-|-|org.example.Notes|Notes".
        return QStringList{coordinator.selectedPreset() ? raw(*coordinator.selectedPreset()) : "-",
                           coordinator.customDomain().value_or("-"),
                           coordinator.customBundleId().value_or("-"),
                           coordinator.customAppName().value_or("-")}
            .join(u'|');
    }
};

// Picks the application of that name in the chooser's modal run, or cancels.
// `offered` hears what it lists, then the line under the list when shown.
void answerChooser(const QString &name, QStringList *offered = nullptr)
{
    // A zero-delay timer runs once an event loop spins, which here is the chooser's modal run
    // started by the following click.
    QTimer::singleShot(0, qApp, [name, offered] {
        auto *chooser = qobject_cast<ApplicationChooser *>(QApplication::activeModalWidget());
        // Inside the lambda a failed check returns only from the lambda, though QTest still
        // records the failure.
        QVERIFY(chooser);
        QCOMPARE(chooser->list()->selectionMode(), QAbstractItemView::SingleSelection);
        if (offered) {
            for (int i = 0; i < chooser->list()->count(); ++i)
                *offered << chooser->list()->item(i)->text();
            if (auto *line = chooser->findChild<KitLabel *>("streakEditor.apps.chooser.browsers");
                line && line->isVisible())
                *offered << line->text();
        }
        // An empty name cancels: reject closes the chooser with no choice.
        if (name.isEmpty()) {
            chooser->reject();
            return;
        }
        // Selects the first exact match, then confirms through the chooser's own button so its
        // confirm path is taken.
        chooser->list()->findItems(name, Qt::MatchExactly).value(0)->setSelected(true);
        chooser->findChild<PrimaryButton *>("streakEditor.apps.chooser.confirm")->click();
    });
}

} // namespace

class tst_FirstStreakScreen : public QObject {
    Q_OBJECT

private slots:
    // Set once, before any test builds a screen.
    void initTestCase() { Motion::setReduceMotion(true); }

    void validatesTypedSites_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("two labels") << "example.com" << true;
        QTest::newRow("blanks around") << " \texample.com  " << true;
        QTest::newRow("upper case") << "News.Example.COM" << true;
        // 63 letters in a label pass and 64 fail, so the label limit sits between them.
        QTest::newRow("63-letter label") << QString(63, u'a') + ".com" << true;
        QTest::newRow("inner hyphen") << "my-site.example" << true;
        QTest::newRow("one label") << "localhost" << false;
        QTest::newRow("scheme") << "https://example.com" << false;
        QTest::newRow("path") << "example.com/news" << false;
        QTest::newRow("trailing dot") << "example.com." << false;
        QTest::newRow("underscore") << "my_site.com" << false;
        QTest::newRow("64-letter label") << QString(64, u'a') + ".com" << false;
        QTest::newRow("leading hyphen") << "-site.com" << false;
        QTest::newRow("trailing hyphen") << "site-.com" << false;
        QTest::newRow("empty label") << "a..com" << false;
        QTest::newRow("not ASCII") << "exämple.com" << false;
        QTest::newRow("space inside") << "exam ple.com" << false;
        // Blanks are trimmed away, leaving nothing to validate.
        QTest::newRow("only spaces") << "   " << false;
        // A line break is no blank: it stays, and a bare "$" would let it through.
        QTest::newRow("trailing line break") << "example.com\n" << false;
        // The same at the start: only blanks are trimmed, not line breaks.
        QTest::newRow("leading line break") << "\nexample.com" << false;
    }
    void validatesTypedSites()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // The static check and the widgets are tested on the same text, so they must agree.
        QCOMPARE(FirstStreakScreen::isValidDomain(text), valid);

        Fixture f;
        f.show();
        f.row("onboarding.firstStreak.custom.website")->click();
        // With the site row chosen and nothing typed, continuing is off yet no invalid message
        // shows: empty is unfinished, not invalid.
        QVERIFY(!f.canContinue() && !f.showsInvalid());
        f.screen->findChild<TextInputField *>()->setText(text);
        QCOMPARE(f.canContinue(), valid);
        QCOMPARE(f.showsInvalid(), !valid);
        // click() on a disabled button does nothing, so an invalid site leaves the domain unset; a
        // valid one is stored trimmed, " \texample.com  " becoming "example.com".
        f.screen->findChild<PrimaryButton *>("onboarding.firstStreak.continue")->click();
        QCOMPARE(f.coordinator.customDomain(),
                 valid ? OptionalText(text.trimmed()) : OptionalText());
    }

    void commitsOnlyTheSelectedKind()
    {
        Fixture f;
        f.show();
        // A fresh coordinator gives no selection, so continuing starts disabled.
        QVERIFY(!f.screen->selection() && !f.canContinue());
        // A typed site, then a preset: the preset is what is committed.
        f.row("onboarding.firstStreak.custom.website")->click();
        f.type("example.com");
        QTest::mouseClick(f.row("onboarding.firstStreak.preset", "slack"), Qt::LeftButton);
        QVERIFY(f.canContinue());
        // The typed site stays in its field after the preset is picked, yet the commit below
        // ignores it.
        QCOMPARE(f.screen->customDomainText(), "example.com");
        f.screen->commitSelection();
        // Only the preset is stored; the domain is left unset.
        QCOMPARE(f.coordinatorFields(), "slack|-|-|-");

        // The application row wants an application before it can go on.
        f.row("onboarding.firstStreak.custom.app")->click();
        QVERIFY(!f.canContinue());
        answerChooser("Notes");
        f.row("onboarding.firstStreak.custom.app.choose")->click();
        QVERIFY(f.canContinue());
        f.screen->commitSelection();
        // Committing the application clears the earlier preset.
        QCOMPARE(f.coordinatorFields(), "-|-|org.example.Notes|Notes");

        // A change not continued with leaves the coordinator as it was.
        f.row("onboarding.firstStreak.custom.website")->click();
        QCOMPARE(f.coordinatorFields(), "-|-|org.example.Notes|Notes");
    }

    void restoresTheLastCommit_data()
    {
        QTest::addColumn<OptionalText>("preset");
        QTest::addColumn<OptionalText>("domain");
        QTest::addColumn<OptionalText>("bundleId");
        QTest::addColumn<OptionalText>("appName");
        // Holds a Kind value cast to int.
        QTest::addColumn<int>("kind"); // -1: nothing selected
        QTest::addColumn<QString>("shown");
        const OptionalText none;
        // Preset and domain both set: the preset is selected and no text is checked.
        QTest::newRow("preset wins") << OptionalText("reddit") << OptionalText("example.com")
                                     << none << none << int(Kind::preset) << QString();
        QTest::newRow("site") << none << OptionalText("example.com") << none << none
                              << int(Kind::customDomain) << "example.com";
        // A domain present but empty counts as no selection at all.
        QTest::newRow("empty site is nothing")
            << none << OptionalText("") << none << none << -1 << QString();
        QTest::newRow("named application")
            << none << none << OptionalText("org.example.Notes") << OptionalText("My notes")
            << int(Kind::customApp) << "My notes";
        // With no name stored, the bundle id is what the row shows.
        QTest::newRow("unnamed application") << none << none << OptionalText("com.example.Gone")
                                             << none << int(Kind::customApp) << "com.example.Gone";
    }
    void restoresTheLastCommit()
    {
        QFETCH(OptionalText, preset);
        QFETCH(OptionalText, domain);
        QFETCH(OptionalText, bundleId);
        QFETCH(OptionalText, appName);
        QFETCH(int, kind);
        QFETCH(QString, shown);
        Fixture f;
        // The raw preset name is turned back into a preset value before it is stored.
        f.coordinator.setSelectedPreset(preset ? onboardingPresetFromRaw(*preset) : std::nullopt);
        f.coordinator.setCustomDomain(domain);
        f.coordinator.setCustomBundleId(bundleId);
        f.coordinator.setCustomAppName(appName);
        f.show();
        // Maps no selection to -1 so it compares against the data column.
        QCOMPARE(f.screen->selection() ? int(f.screen->selection()->kind) : -1, kind);
        if (kind == int(Kind::customDomain))
            QCOMPARE(f.screen->findChild<TextInputField *>()->text(), shown);
        if (kind == int(Kind::customApp)) {
            // Its desktop file is not remembered: the name, and the symbol for its icon.
            QCOMPARE(f.screen->appSelection()->iconPath, std::nullopt);
            QCOMPARE(
                f.screen->findChild<KitLabel *>("onboarding.firstStreak.custom.app.selection.name")
                    ->text(),
                shown);
            QCOMPARE(f.screen->findChild<SymbolView *>()->name(), "app");
            // A restored application alone is enough to continue.
            QVERIFY(f.canContinue());
        }
    }

    void picksOneApplication()
    {
        Fixture f;
        // Together with the Notes application the desktop already has, two applications are
        // offered.
        f.desktop.install("org.example.Mail", "Name=Mail\nExec=mail\n");
        // Loads the English translations that the browsers line under the list is compared
        // against.
        QVERIFY(f.desktop.translations.load("en"));
        f.show();
        f.row("onboarding.firstStreak.custom.app")->click();
        auto *picker = f.screen->findChild<OnboardingAppPicker *>();
        // Firefox ESR and Chromium are installed, and not offered: a site
        // streak guards a browser's pages.
        QStringList offered;
        answerChooser("Mail", &offered);
        f.row("onboarding.firstStreak.custom.app.choose")->click();
        // The list entries come first, then the line under the list, since answerChooser appends
        // it after the items.
        QCOMPARE(offered,
                 (QStringList{"Mail", "Notes",
                              "Web browsers are not listed: their pages are guarded by site "
                              "streaks."}));
        QCOMPARE(picker->selection()->bundleId, "org.example.Mail");
        // A cancelled chooser keeps the choice; a new one replaces it.
        answerChooser(QString());
        f.row("onboarding.firstStreak.custom.app.choose")->click();
        // The cancelled chooser left the earlier Mail choice in place.
        QCOMPARE(picker->selection()->displayName, "Mail");
        answerChooser("Notes");
        f.row("onboarding.firstStreak.custom.app.choose")->click();
        const OnboardingAppSelection notes{"org.example.Notes", "Notes",
                                           f.desktop.desktopFile("org.example.Notes")};
        // The selection carries bundle id, display name and the path of its desktop file.
        QCOMPARE(*picker->selection(), notes);
        QVERIFY(f.screen->findChild<QLabel *>("onboarding.firstStreak.custom.app.icon"));
        // The icon is found while the desktop file exists.
        QVERIFY(!OnboardingAppPicker::appIcon(notes).isNull());

        // Gone from the disk, or never installed: the symbol, and no selection.
        QFile::remove(f.desktop.desktopFile("org.example.Notes"));
        // With the desktop file removed, no icon can be read.
        QVERIFY(OnboardingAppPicker::appIcon(notes).isNull());
        QCOMPARE(picker->readAppSelection("com.example.Gone"), std::nullopt);
        // Neither an unknown bundle id nor an empty one yields a selection.
        QCOMPARE(picker->readAppSelection(QString()), std::nullopt);
    }
};

// QTEST_MAIN gives the test a QApplication, which the widgets need.
QTEST_MAIN(tst_FirstStreakScreen)
#include "tst_FirstStreakScreen.moc"
