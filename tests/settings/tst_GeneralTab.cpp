/*
 * Tests the General tab of the settings window, built on a SettingsFixture. Its switches write the
 * settings record and set off replanning, and its pickers show and apply the stored theme and
 * language. The open-at-login switch either writes a real autostart entry under a temporary
 * XDG_CONFIG_HOME, or, with the fixture's scripted session item, shows what the session did and
 * any error. Each change is expected to be saved at once, so the store's context holds no unsaved
 * changes after a click. A last test checks that a card bound to a pending wish only records it.
 */
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "SettingsFixture.h"
#include "settings/GeneralLoginItemCard.h"
#include "settings/GeneralTab.h"
#include "ui/KitLabel.h"
#include "ui/SecondaryButton.h"
#include "ui/ToggleRow.h"
#include "ui/ToggleSwitch.h"

using namespace halvex;
using platform::LoginItemStatus;

// Lets data columns and QFETCH carry LoginItemStatus values.
Q_DECLARE_METATYPE(LoginItemStatus)

namespace {

// Finds a switch by object name; null when the tab has none, which some tests expect.
ToggleSwitch *toggle(QWidget *tab, const QString &name)
{
    return tab->findChild<ToggleSwitch *>(name);
}

} // namespace

class tst_GeneralTab : public QObject {
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<settingstest::SettingsFixture> f;

private slots:
    // Runs once, before any AutostartBackend is built, so the backends use the temporary folder.
    void initTestCase()
    {
        // Where the session looks for autostart entries.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }
    // A fresh fixture for every test function and data row.
    void init() { f = std::make_unique<settingstest::SettingsFixture>(); }
    void cleanup() { f.reset(); }

    void showsOnlyItsHeadingWithoutARecord()
    {
        GeneralTab tab(f->dependencies());
        QVERIFY(toggle(&tab, "settings.general.notificationSound"));
        // Removing the record and saving it is what the tab reacts to; QTRY_VERIFY lets the event
        // loop run until the controls are gone.
        f->store.context().remove(f->settings());
        QVERIFY(f->store.save());
        QTRY_VERIFY(!toggle(&tab, "settings.general.notificationSound"));
        QVERIFY(!tab.findChild<MenuPicker *>("settings.appearance.theme"));
        // Without a record only the heading remains.
        QCOMPARE(tab.heading()->text(), QString("General"));

        f->settings(); // made anew, as start-up would
        // The controls come back on their own once a record exists again.
        QVERIFY(toggle(&tab, "settings.general.notificationSound"));
        QVERIFY(tab.findChild<MenuPicker *>("settings.appearance.theme"));
    }

    void switchesReachTheRecordAndReplan_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("beforePrune");
        QTest::addColumn<QStringList>("replanned");
        // beforePrune: what has been replanned after two event-loop passes while the prune is
        // held; replanned: the full list once it is released.
        QTest::newRow("notification sound")
            << "settings.general.notificationSound" << QStringList{"prune a,b,c"}
            << QStringList{"prune a,b,c", "schedule a", "schedule b", "schedule c", "digest"};
        QTest::newRow("weekly recap")
            << "settings.general.weeklyDigest" << QStringList{"digest"} << QStringList{"digest"};
    }
    void switchesReachTheRecordAndReplan()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, beforePrune);
        QFETCH(QStringList, replanned);
        const bool sound = name.endsWith("Sound");
        // The record is captured once, so stored() reads the same record the tab writes to.
        const auto stored = [&, settings = f->settings()] {
            return sound ? settings->notificationSoundEnabled() : settings->weeklyDigestEnabled();
        };
        auto tab = std::make_unique<GeneralTab>(f->dependencies());
        ToggleSwitch *control = toggle(tab.get(), name);
        QVERIFY(control->isChecked()); // on in a new record

        QTest::mouseClick(control, Qt::LeftButton);
        QCOMPARE(stored(), false);
        // No pending changes means the click was saved at once.
        QVERIFY(!f->store.context().hasChanges());
        // Each step waits for the one before; closing the window stops none.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Two passes take the sequence only as far as the held prune, or straight to the digest
        // for the weekly recap.
        QCOMPARE(f->replanned, beforePrune);
        // Destroying the tab before releasing the prune checks that the remaining steps still run
        // without it.
        tab.reset();
        f->finishPrune();
        // For the sound switch the full sequence is the prune, one schedule per item, then the
        // digest.
        QTRY_COMPARE(f->replanned, replanned);

        // The switch shows what the record holds, whoever wrote it.
        tab = std::make_unique<GeneralTab>(f->dependencies());
        QVERIFY(!toggle(tab.get(), name)->isChecked());
        // Writing the record through its setter flips the open tab's switch with no click.
        std::invoke(sound ? &AppSettings::setNotificationSoundEnabled
                          : &AppSettings::setWeeklyDigestEnabled,
                    *f->settings(), true);
        QVERIFY(toggle(tab.get(), name)->isChecked());
    }

    void pickersShowTheStoredChoice_data()
    {
        QTest::addColumn<QString>("themeRaw");
        QTest::addColumn<QString>("languageRaw");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("language");
        QTest::newRow("chosen") << "dark"
                                << "ja"
                                << "dark"
                                << "ja";
        // An unknown theme shows as auto and an empty language as system.
        QTest::newRow("unknown and empty") << "sepia"
                                           << ""
                                           << "auto"
                                           << "system";
        // A language without a translation also shows as system.
        QTest::newRow("an unsupported language") << "light"
                                                 << "pt"
                                                 << "light"
                                                 << "system";
    }
    void pickersShowTheStoredChoice()
    {
        QFETCH(QString, themeRaw);
        QFETCH(QString, languageRaw);
        auto settings = f->settings();
        settings->setThemeRaw(themeRaw);
        settings->setLanguageRaw(languageRaw);
        GeneralTab tab(f->dependencies());
        QTEST(tab.findChild<MenuPicker *>("settings.appearance.theme")->currentValue(), "theme");
        QTEST(tab.findChild<MenuPicker *>("settings.appearance.language")->currentValue(),
              "language");
        QCOMPARE(settings->themeRaw(), themeRaw); // untouched until the user picks
        QCOMPARE(settings->languageRaw(), languageRaw);
    }

    void pickersApplyAtOnce()
    {
        GeneralTab tab(f->dependencies());
        auto settings = f->settings();
        QVERIFY(
            settingstest::pick(tab.findChild<MenuPicker *>("settings.appearance.theme"), "dark"));
        QCOMPARE(settings->themeRaw(), QString("dark"));
        // The theme reaches the fixture's theme object at once.
        QCOMPARE(f->theme.appearance(), Appearance::dark);

        QVERIFY(
            settingstest::pick(tab.findChild<MenuPicker *>("settings.appearance.language"), "de"));
        QCOMPARE(settings->languageRaw(), QString("de"));
        QVERIFY(!f->store.context().hasChanges());
        // The language is saved and handed to the translations at once.
        QCOMPARE(f->translations.languageCode(), QString("de"));
        // Text already on screen is retranslated, the heading and the switch names alike; QTRY
        // waits for the heading.
        QTRY_COMPARE(tab.heading()->text(), QString("Allgemein"));
        QCOMPARE(tab.findChild<ToggleSwitch *>("settings.general.weeklyDigest")->accessibleName(),
                 QString("Wochenrückblick"));
    }

    void loginSwitchWritesTheAutostartEntry_data()
    {
        QTest::addColumn<QByteArray>("body"); // empty: no entry
        // The entry is a link to the body in a dotfiles folder.
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("shownOn");
        QTest::newRow("no entry") << QByteArray() << false << false;
        // A command of the user's counts as on, because the session runs it.
        QTest::newRow("the user's own command")
            << QByteArray("[Desktop Entry]\nType=Application\n"
                          "Exec=sh -c \"sleep 5; exec halvex --launched-at-login\"\n")
            << false << true;
        // A linked entry whose program is gone shows as off.
        QTest::newRow("linked, its program gone")
            << QByteArray("[Desktop Entry]\nType=Application\n"
                          "Exec=/nonexistent/halvex --launched-at-login\n")
            << true << false;
    }
    void loginSwitchWritesTheAutostartEntry()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, linked);
        QFETCH(bool, shownOn);
        fennimar::AutostartBackend session; // this program's entry, under XDG_CONFIG_HOME
        const QString entry =
            m_config.filePath("autostart/" + QCoreApplication::applicationName() + ".desktop");
        const QString target = linked ? m_config.filePath("dotfiles/halvex.desktop") : entry;
        // The config folder is shared across rows, so any entry or link left by an earlier row is
        // removed first.
        QFile::remove(entry);
        if (!body.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(body) == body.size());
        }
        if (linked) {
            QVERIFY(QDir().mkpath(QFileInfo(entry).absolutePath()));
            QVERIFY(QFile::link(target, entry));
        }
        // As the start reconciles it with what the session does.
        f->settings()->setLoginItemEnabled(session.isEnabled());
        // Uses the real persistence and backend rather than the fixture's scripted session item.
        const SettingsDependencies dependencies = f->dependencies(f->store.persistence, session);
        GeneralTab tab(dependencies);
        ToggleSwitch *control = toggle(&tab, "settings.general.loginItem");
        QCOMPARE(control->isChecked(), shownOn);

        // Each click flips it: on is our own entry, in a link's place too; off is none.
        for (const bool on : {!shownOn, shownOn}) {
            QTest::mouseClick(control, Qt::LeftButton);
            QCOMPARE(control->isChecked(), on);
            QCOMPARE(f->settings()->loginItemEnabled(), on);
            QCOMPARE(QFile::exists(entry), on);
            // Even where a link stood, turning on leaves a regular file and turning off leaves
            // nothing.
            QVERIFY(!QFileInfo(entry).isSymLink());
        }
        QVERIFY(!tab.findChild<KitLabel *>("settings.general.loginItem.error")->isVisibleTo(&tab));
        // The file the link named keeps its original bytes.
        if (linked) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), body);
        }
    }

    void loginSwitchShowsWhatTheSessionDoes_data()
    {
        QTest::addColumn<bool>("storedBefore");
        QTest::addColumn<LoginItemStatus>("sessionStatus");
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<bool>("storedAfter");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("offersSettings");
        // A turn-on that ends in requiresApproval keeps the record on and offers the desktop's
        // settings.
        QTest::newRow("waiting for approval")
            << false << LoginItemStatus::requiresApproval << 1 << true
            << "Allow Halvex in your desktop's Startup Applications settings to finish turning "
               "this on."
            << true;
        // A failed turn-on while the session shows nothing registered leaves the record off and
        // shows the general error.
        QTest::newRow("failing to turn on")
            << false << LoginItemStatus::notRegistered << 3 << false
            << "Couldn't change whether Halvex opens at login." << false;
        // A failed turn-off while the session still shows it enabled keeps the record on.
        QTest::newRow("failing to turn off what is on")
            << true << LoginItemStatus::enabled << 3 << true
            << "Couldn't change whether Halvex opens at login." << false;
        // Turning off fails here too, but the session already shows it off, so the record goes off
        // with no message; the outcome follows the session's status.
        QTest::newRow("turning off what is not on")
            << true << LoginItemStatus::notRegistered << 3 << false << QString() << false;
    }
    void loginSwitchShowsWhatTheSessionDoes()
    {
        QFETCH(bool, storedBefore);
        QFETCH(LoginItemStatus, sessionStatus);
        QFETCH(int, errorCode);
        QFETCH(bool, storedAfter);
        QFETCH(QString, message);
        f->settings()->setLoginItemEnabled(storedBefore);
        // The fake session item reports this status and fails changes with this error until the
        // failure is reset.
        f->sessionItem->current = sessionStatus;
        f->sessionItem->failure = platform::LoginItemError{errorCode, "disk full"};
        GeneralTab tab(f->dependencies());
        ToggleSwitch *control = toggle(&tab, "settings.general.loginItem");
        auto *error = tab.findChild<KitLabel *>("settings.general.loginItem.error");
        auto *openSettings =
            tab.findChild<SecondaryButton *>("settings.general.loginItem.openLoginItems");

        QTest::mouseClick(control, Qt::LeftButton);
        QCOMPARE(f->settings()->loginItemEnabled(), storedAfter);
        QCOMPARE(control->isChecked(), storedAfter);
        QCOMPARE(error->isVisibleTo(&tab), !message.isEmpty());
        // The text is compared only when the label is visible.
        QCOMPARE(error->isVisibleTo(&tab) ? error->text() : QString(), message);
        QTEST(openSettings->isVisibleTo(&tab), "offersSettings");

        // A later change that works clears both.
        f->sessionItem->failure.reset();
        QTest::mouseClick(control, Qt::LeftButton);
        // The record then flips from where the failed click left it.
        QCOMPARE(f->settings()->loginItemEnabled(), !storedAfter);
        QVERIFY(!error->isVisibleTo(&tab));
        QVERIFY(!openSettings->isVisibleTo(&tab));
    }

    void pendingSwitchOnlyRecordsTheWish()
    {
        bool pending = false;
        // With a PendingBinding the card reads and writes the wish through these two functions
        // instead of the session.
        GeneralLoginItemCard card(f->settings(), f->store.context(), f->loginItem,
                                  "onboarding.preferences",
                                  GeneralLoginItemCard::PendingBinding{
                                      [&] { return pending; }, [&](bool on) { pending = on; }});
        QTest::mouseClick(card.findChild<ToggleSwitch *>("onboarding.preferences.loginItem"),
                          Qt::LeftButton);
        QVERIFY(pending);
        // No call reaches the session item, and the record stays off.
        QVERIFY(f->sessionItem->calls.isEmpty());
        QVERIFY(!f->settings()->loginItemEnabled());
    }
};

QTEST_MAIN(tst_GeneralTab)
#include "tst_GeneralTab.moc"
