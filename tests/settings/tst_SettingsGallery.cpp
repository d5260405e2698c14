// Renders the settings window on each section in both themes to PNG files
// for people to look at: under $HALVEX_SCREENSHOT_DIR (else
// $TMPDIR/halvex-screenshots).
#include <functional>

#include <QTest>

#include "PermissionDesk.h"
#include "Screenshots.h"
#include "SettingsFixture.h"
#include "UiTestSupport.h"
#include "permissions/AutomationBrowserRow.h"
#include "permissions/PermissionStatusCard.h"
#include "settings/PermissionsTab.h"
#include "settings/SettingsWindow.h"
#include "ui/SecondaryButton.h"
#include "ui/Color.h"
#include "ui/ToggleSwitch.h"

using namespace halvex;

using Setup = std::function<void(settingstest::SettingsFixture &, QWidget *window)>;
// Each row of section_data carries one Setup, which section runs once the window is exposed to put
// the section into the state being shot. Q_DECLARE_METATYPE lets QTest keep the std::function and
// SettingsTab values in data columns.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(SettingsTab)

class tst_SettingsGallery : public QObject {
    Q_OBJECT

    // What the Permissions section is built over: Firefox, Chrome and
    // Safari installed, nothing granted.
    std::unique_ptr<testing::PermissionDesk> m_desk;

    // Presses a test button or a card's fix button of the Permissions page.
    static void press(QWidget *window, const QString &name)
    {
        // The name is the button's object name. When no SecondaryButton has it, QVERIFY2 fails the
        // test with that name and returns from press alone, so the calling Setup goes on running.
        auto *button = window->findChild<SecondaryButton *>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Clicks the test button of every AutomationBrowserRow whose bundleId matches. A bundle id
    // with no row clicks nothing and fails nothing.
    static void test(QWidget *window, const QString &bundleId)
    {
        for (auto *row : window->findChildren<AutomationBrowserRow *>()) {
            if (row->bundleId() == bundleId)
                QTest::mouseClick(row->testButton(), Qt::LeftButton);
        }
    }

    // The window on `tab`, in `language`, over a desk with Firefox, Chrome
    // and Safari installed and nothing granted.
    QWidget *open(settingstest::SettingsFixture &f, SettingsTab tab, const QString &language)
    {
        // Language and theme are written before the window is shown, so its first paint already
        // uses them.
        f.settings()->setLanguageRaw(language);
        f.settings()->setThemeRaw("auto"); // the desktop is light
        // Each open replaces the desk, so every row starts with only the three installed browsers
        // and nothing granted, whatever an earlier row changed.
        m_desk = std::make_unique<testing::PermissionDesk>();
        m_desk->installed = {testing::PermissionDesk::firefox, testing::PermissionDesk::chrome,
                             testing::PermissionDesk::safari};
        // As the bridges name the browsers installed, before the rows are made.
        m_desk->safariProbe->shownName = QStringLiteral("Safari");
        // The probes must carry these names and ids before the page is built, so the Firefox and
        // Chrome rows show these builds.
        m_desk->firefoxProbe->shownName = QStringLiteral("Firefox ESR");
        m_desk->firefoxProbe->installedId = QStringLiteral("firefox-esr");
        m_desk->chromeProbe->shownName = QStringLiteral("Chromium");
        m_desk->chromeProbe->installedId = QStringLiteral("chromium");
        SettingsDependencies dependencies = f.dependencies();
        // The factory reads m_desk when it is called, not when it is made, so each PermissionsTab
        // it builds sits over the desk current at that moment.
        dependencies.permissionsPage = [this] {
            return new PermissionsTab(
                {m_desk->manager, m_desk->probes, m_desk->notifications, m_desk->isInstalled()});
        };
        // Dependencies must be in place before show, which builds the window from them.
        SettingsWindow::setDependencies(dependencies);
        SettingsWindow::show(tab);
        return SettingsWindow::shared()->window();
    }

private slots:
    // The data tag of each row also names its PNG files, so tags must stay unique and usable in a
    // file name.
    void section_data()
    {
        QTest::addColumn<SettingsTab>("tab");
        QTest::addColumn<QString>("language");
        QTest::addColumn<Setup>("setup");
        // For rows that shoot the section just as it opens.
        const Setup nothing = [](auto &, QWidget *) {};
        QTest::newRow("general") << SettingsTab::general << "en" << nothing;
        QTest::newRow("permissions") << SettingsTab::permissions << "en" << nothing;
        using Desk = testing::PermissionDesk;
        // Grants accessibility, marks Safari as running, authorises notifications and refreshes
        // both readers, so every card reads as granted.
        QTest::newRow("permissions-granted")
            << SettingsTab::permissions << "en" << Setup([this](auto &, QWidget *) {
                   m_desk->trusted = true;
                   m_desk->running.add(Desk::safari, 41);
                   m_desk->manager.refresh();
                   m_desk->notificationServer.status =
                       platform::NotificationAuthorizationStatus::authorized;
                   m_desk->notifications.refresh();
                   // The read answers on the next turn; the layout on the one after.
                   for (int i = 0; i < 3; ++i)
                       QCoreApplication::processEvents();
               });
        // The hold is set before Safari's test is clicked, so that test waits instead of
        // answering; the notifications action is pressed in the same shot.
        QTest::newRow("permissions-testing")
            << SettingsTab::permissions << "en" << Setup([this](auto &, QWidget *window) {
                   m_desk->safariProbe->holdAccess = true;
                   test(window, Desk::safari);
                   press(window, "settings.permissions.notifications.action");
               });
        QTest::newRow("permissions-denied")
            << SettingsTab::permissions << "en" << Setup([this](auto &, QWidget *window) {
                   // The denial is set before Firefox's test is clicked, so that test reads it.
                   // The accessibility fix button is pressed first.
                   m_desk->firefoxProbe->ownStatus = fennimar::AutomationStatus::denied;
                   press(window, "settings.permissions.accessibility.action");
                   test(window, Desk::firefox);
               });
        // Kept in one value so the English and French rows shoot the same state.
        const Setup unreadable([this](auto &, QWidget *) {
            m_desk->chromeProbe->unreadable = true;
            m_desk->trusted = true;
            m_desk->manager.refresh();
        });
        QTest::newRow("permissions-unreadable") << SettingsTab::permissions << "en" << unreadable;
        // The status words run longest in French.
        QTest::newRow("permissions-unreadable-fr")
            << SettingsTab::permissions << "fr" << unreadable;
        // The About rows show the update check idle, answered by the stub, and in progress.
        QTest::newRow("about") << SettingsTab::about << "en" << nothing;
        QTest::newRow("about-available")
            << SettingsTab::about << "en" << Setup([](auto &f, QWidget *) {
                   // The stub variable stays set until section unsets it at its end, so later rows
                   // do not see it.
                   qputenv(fennimar::UpdateChecker::stubVariable, "available");
                   f.updates.check();
               });
        QTest::newRow("about-checking")
            << SettingsTab::about << "en" << Setup([](auto &f, QWidget *) { f.updates.check(); });
        // The status and the failure are set before the toggle is clicked, so the click meets a
        // login item that needs approval and fails.
        const Setup loginApproval([](auto &f, QWidget *window) {
            f.sessionItem->current = platform::LoginItemStatus::requiresApproval;
            f.sessionItem->failure = platform::LoginItemError{1, {}};
            QTest::mouseClick(window->findChild<ToggleSwitch *>("settings.general.loginItem"),
                              Qt::LeftButton);
        });
        QTest::newRow("general-login-approval") << SettingsTab::general << "en" << loginApproval;
        QTest::newRow("general-login-approval-fr") << SettingsTab::general << "fr" << loginApproval;
        QTest::newRow("general-de") << SettingsTab::general << "de" << nothing;
        QTest::newRow("about-de") << SettingsTab::about << "de" << nothing;
        QTest::newRow("permissions-de") << SettingsTab::permissions << "de" << nothing;
        QTest::newRow("general-ja") << SettingsTab::general << "ja" << nothing;
        QTest::newRow("about-fr") << SettingsTab::about << "fr" << nothing;
    }
    // One row: open the window, apply its Setup, then save light and dark shots at the opening
    // size and at the minimum size.
    void section()
    {
        QFETCH(SettingsTab, tab);
        QFETCH(QString, language);
        QFETCH(Setup, setup);
        // A new fixture for each row, so settings written by one row do not carry over into the
        // next.
        settingstest::SettingsFixture f;
        QWidget *window = open(f, tab, language);
        // Exposure comes before Setup because Setup clicks widgets that must be laid out and
        // visible.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        setup(f, window);
        // One more turn of the event loop, so any repaint or relayout that Setup posted is done
        // before the first grab.
        QCoreApplication::processEvents();

        // As it opens, then at its smallest, where the sections run out of room.
        for (const QString &size : {QString(), QStringLiteral("-smallest")}) {
            if (!size.isEmpty()) {
                // Shrinks to the minimum, where the sections have the least room.
                window->resize(window->minimumSize());
                QCoreApplication::processEvents();
            }
            // The theme is set back to auto at each size, because the dark grab of the previous
            // pass left it on dark.
            f.settings()->setThemeRaw("auto");
            const QImage light = window->grab().toImage();
            f.settings()->setThemeRaw("dark");
            const QImage dark = window->grab().toImage();
            for (const auto &[name, image] : {std::pair{QStringLiteral("light"), light},
                                              std::pair{QStringLiteral("dark"), dark}}) {
                // For example, the dark shot of row "permissions-denied" at the smallest size
                // becomes "settings-permissions-denied-smallest-dark". An empty path means the
                // save failed.
                const QString path = testing::screenshots::save(
                    image, QStringLiteral("settings-") +
                               QString::fromLatin1(QTest::currentDataTag()) + size + u'-' + name);
                QVERIFY2(!path.isEmpty(), QTest::currentDataTag());
                // More than eight distinct colours rules out a blank or single-colour image.
                QVERIFY2(testing::screenshots::distinctColours(image, 3) > 8, qPrintable(path));
            }
            // The pixel two in from the bottom-left corner must be the window background of each
            // theme, which shows the theme took effect.
            QCOMPARE_COLOR(light.pixelColor(2, light.height() - 2), Color::background().light());
            QCOMPARE_COLOR(dark.pixelColor(2, dark.height() - 2), Color::background().dark());
        }
        // Checked once, after the resize to the minimum.
        const QStringList faults = testing::scrollAreaFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // The QPointer goes null only when the window is deleted, so QTRY_VERIFY waits for close
        // to actually delete it.
        QPointer<QWidget> closing(window);
        window->close();
        QTRY_VERIFY(!closing);
        // Unset for every row, including rows that never set the stub; unsetting an unset variable
        // does nothing.
        SettingsWindow::clearDependencies();
        qunsetenv(fennimar::UpdateChecker::stubVariable);
    }

    // Reading down a section with the wheel or a touchpad changes nothing in it.
    void theWheelChangesNothing_data()
    {
        QTest::addColumn<SettingsTab>("tab");
        // One row per section, so each page is checked on its own.
        QTest::newRow("general") << SettingsTab::general;
        QTest::newRow("permissions") << SettingsTab::permissions;
        QTest::newRow("about") << SettingsTab::about;
    }
    void theWheelChangesNothing()
    {
        QFETCH(SettingsTab, tab);
        settingstest::SettingsFixture f;
        QWidget *window = open(f, tab, QStringLiteral("en"));
        // Each fault found comes back as one line, and they are all printed joined on failure.
        const QStringList faults = testing::wheelFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QPointer<QWidget> closing(window);
        window->close();
        QTRY_VERIFY(!closing);
        SettingsWindow::clearDependencies();
    }

    // Opens the window without open(), so no permission desk is built. Shoots the language
    // picker's menu in each theme.
    void pickerMenu()
    {
        settingstest::SettingsFixture f;
        SettingsWindow::setDependencies(f.dependencies());
        SettingsWindow::show(SettingsTab::general);
        QWidget *window = SettingsWindow::shared()->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *picker = window->findChild<MenuPicker *>("settings.appearance.language");
        for (const char *theme : {"light", "dark"}) {
            f.settings()->setThemeRaw(theme);
            // The theme is set before the menu opens, so the menu is drawn in that theme.
            picker->openMenu();
            QVERIFY(QTest::qWaitForWindowExposed(picker->menu()));
            QVERIFY(!testing::screenshots::save(picker->menu()->grab().toImage(),
                                                QStringLiteral("settings-language-menu-") + theme)
                         .isEmpty());
            picker->menu()->close();
            // The menu must be gone before the next pass opens it again in the other theme.
            QTRY_VERIFY(!picker->menu());
        }
        // The window is closed without waiting for its deletion.
        window->close();
        SettingsWindow::clearDependencies();
    }
};

QTEST_MAIN(tst_SettingsGallery)
#include "tst_SettingsGallery.moc"
