/*
 * Drives the settings window's shared controller on two offscreen screens, a 1280×800 primary and
 * a second screen to its right. init gives each test a fresh fixture, hands its dependencies to
 * SettingsWindow and sets the popover as a weak handle; cleanup closes any open window with Escape
 * before clearing them. The tests check that there is only one window and one activation hold, how
 * its frame is saved and brought back, how the permissions page is rebuilt, how the sidebar
 * chooses sections by mouse, Tab and shortcut keys, and what screen readers read, what the tip row
 * does, and that language and theme changes are followed at once.
 */
#include <QAccessible>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include "LogCapture.h"
#include "OffscreenScreens.h"
#include "SettingsFixture.h"
#include "kit/WindowPlacement.h"
#include "settings/HalvexSettingsSidebar.h"
#include "settings/MenuPicker.h"
#include "settings/SettingsRootView.h"
#include "settings/SettingsWindow.h"
#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/KeyboardFocusRing.h"
#include "ui/KitLabel.h"

using namespace halvex;
using fennimar::ActivationPolicy;

Q_DECLARE_METATYPE(SettingsTab)

namespace {

// Counts the visible top-level widgets named "settings.window". The tests expect 0 or 1.
int openSettingsWindows()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += w->objectName() == u"settings.window" && w->isVisible();
    return count;
}

} // namespace

class tst_SettingsWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<settingstest::SettingsFixture> f;
    // Shared, so that init's popover lambda can hold only a weak_ptr; once this is reset, the
    // lambda returns null.
    std::shared_ptr<settingstest::FakePopover> popover;

    // Shows the window on `tab` and waits for exposure, ignoring the result. Returns null when
    // show made no controller.
    SettingsWindow *openOn(SettingsTab tab)
    {
        SettingsWindow::show(tab);
        SettingsWindow *controller = SettingsWindow::shared();
        if (controller)
            static_cast<void>(QTest::qWaitForWindowExposed(controller->window()));
        return controller;
    }

    // Escape must close the window and delete its controller; the QPointer watches for that
    // deletion.
    void closeByEsc(SettingsWindow *controller)
    {
        QPointer<SettingsWindow> watched(controller);
        QTest::keyClick(controller->window(), Qt::Key_Escape);
        QTRY_VERIFY(!watched);
    }

private slots:
    // A fresh fixture and popover for each test, so counts such as popover closes and activation
    // holds start from zero.
    void init()
    {
        f = std::make_unique<settingstest::SettingsFixture>();
        popover = std::make_shared<settingstest::FakePopover>();
        SettingsWindow::setDependencies(f->dependencies());
        SettingsWindow::setPopover([p = std::weak_ptr(popover)] { return p.lock().get(); });
    }
    // Closes any window still open first, so the next test starts with no controller. The fixture
    // is reset last, after everything that uses it has been let go.
    void cleanup()
    {
        if (SettingsWindow *open = SettingsWindow::shared())
            closeByEsc(open);
        SettingsWindow::clearDependencies();
        SettingsWindow::setPopover({});
        f.reset();
    }

    // Clears the dependencies init set, so show has nothing to build from.
    void opensNothingBeforeItsDependencies()
    {
        SettingsWindow::clearDependencies();
        testing::LogCapture log;
        SettingsWindow::show(SettingsTab::general);
        QVERIFY(log.contains("com.fennimar.halvex.settings", "dependencies not configured"));
        QVERIFY(!SettingsWindow::shared());
        QCOMPARE(openSettingsWindows(), 0);
        // The popover is still shown, which shows that show returned at the dependency check
        // before closing it.
        QVERIFY(popover->shown); // the check comes first
        QCOMPARE(f->activation.refCount(), 0);
    }

    // Opening on three sections in turn keeps one controller and one hold. Each show closes the
    // popover once: 1 after the first, 3 after all three.
    void keepsOneWindowWithOneHold()
    {
        SettingsWindow *first = openOn(SettingsTab::general);
        QVERIFY(first);
        QCOMPARE(popover->closes, 1);
        QCOMPARE(f->policy->policy, ActivationPolicy::regular);
        QCOMPARE(first->rootView()->page()->objectName(), QString("settings.general"));

        for (SettingsTab tab : {SettingsTab::about, SettingsTab::permissions}) {
            // Set again before each show, so that show has a shown popover to close.
            popover->shown = true;
            SettingsWindow::show(tab);
            QCOMPARE(SettingsWindow::shared(), first);
            QCOMPARE(first->router().selectedTab(), tab);
            QCOMPARE(first->rootView()->page()->objectName(), u"settings." + raw(tab));
            QVERIFY(QApplication::activeWindow() == first->window());
        }
        QCOMPARE(popover->closes, 3);
        QCOMPARE(openSettingsWindows(), 1);
        QCOMPARE(f->activation.refCount(), 1);
        QVERIFY(first->holdsDockPolicy());

        // Only the open window keeps its controller: closing ends both and
        // gives the one hold back, so the desktop policy returns.
        closeByEsc(first);
        QVERIFY(!SettingsWindow::shared());
        QCOMPARE(f->activation.refCount(), 0);
        QCOMPARE(f->policy->changes,
                 (QList<ActivationPolicy>{ActivationPolicy::regular, ActivationPolicy::accessory}));

        // A fresh controller, starting on the section that opened it.
        SettingsWindow *second = openOn(SettingsTab::about);
        QVERIFY(second);
        QCOMPARE(second->router().selectedTab(), SettingsTab::about);
        QCOMPARE(f->activation.refCount(), 1);
    }

    // The primary screen spans x 0 to 1279, so a frame at x 200 stays on it and one at x 1400 lies
    // on the second screen.
    void restoresItsFrame_data()
    {
        QTest::addColumn<QRect>("moved");
        QTest::addColumn<bool>("kept");
        QTest::newRow("on the active screen") << QRect(200, 120, 760, 520) << true;
        // Brought back to the screen the user works on, centred there.
        QTest::newRow("on another screen") << QRect(1400, 100, 760, 520) << false;
    }
    // The first open has no saved frame: 900×600, centred on the primary. A resize below the
    // minimum is raised to 680×480. Closing saves the moved frame under the "HalvexSettings" key.
    void restoresItsFrame()
    {
        QFETCH(QRect, moved);
        QFETCH(bool, kept);
        // (640, 400), the centre of the primary screen.
        const QPoint primaryCentre = QRect(0, 0, 1280, 800).center();
        const auto centredOnPrimary = [&](const QWidget *w) {
            return (w->frameGeometry().center() - primaryCentre).manhattanLength() <=
                   8; // give or take the frame
        };
        QVERIFY(!f->defaults.contains(fennimar::WindowPlacement::frameKey("HalvexSettings")));
        QWidget *window = openOn(SettingsTab::general)->window();
        QCOMPARE(window->size(), QSize(900, 600));
        QVERIFY(centredOnPrimary(window));
        window->resize(500, 300); // below the minimum
        QCOMPARE(window->size(), QSize(680, 480));
        window->setGeometry(moved);
        closeByEsc(SettingsWindow::shared());
        QVERIFY(f->defaults.contains(fennimar::WindowPlacement::frameKey("HalvexSettings")));

        QWidget *again = openOn(SettingsTab::about)->window();
        // The saved size always comes back. The position is kept only on the active screen;
        // otherwise the window is centred on the primary.
        QCOMPARE(again->size(), moved.size());
        if (kept)
            QCOMPARE(again->geometry(), moved);
        else
            QVERIFY(centredOnPrimary(again));
    }

    // The factory counts how many pages it builds, so the test can show the page is built on each
    // visit and not reused.
    void usesThePermissionsPageOnceGiven()
    {
        SettingsDependencies dependencies = f->dependencies();
        int built = 0;
        dependencies.permissionsPage = [&built] {
            ++built;
            auto *page = new QWidget;
            page->setObjectName("permissions.page");
            return page;
        };
        SettingsWindow::setDependencies(dependencies);
        SettingsWindow *controller = openOn(SettingsTab::permissions);
        QCOMPARE(controller->rootView()->page()->objectName(), QString("permissions.page"));
        SettingsWindow::show(SettingsTab::general);
        SettingsWindow::show(SettingsTab::permissions);
        // Opening builds once; going to General and back builds again, giving 2.
        QCOMPARE(built, 2); // each visit starts afresh
    }

    // Clicking About selects only its row and shows its page. Clicking it again emits no second
    // change.
    void sidebarSelectsSections()
    {
        SettingsWindow *controller = openOn(SettingsTab::general);
        HalvexSettingsSidebar *sidebar = controller->rootView()->sidebar();
        QSignalSpy changes(&controller->router(), &SettingsRouter::selectedTabChanged);
        const auto selectedRows = [&] {
            QStringList names;
            for (SettingsTab tab : allSettingsTabs)
                if (sidebar->row(tab)->isSelected())
                    names << raw(tab);
            return names;
        };

        QTest::mouseClick(sidebar->findChild<SidebarRow *>("settings.sidebar.about"),
                          Qt::LeftButton);
        QCOMPARE(controller->router().selectedTab(), SettingsTab::about);
        QCOMPARE(selectedRows(), QStringList{"about"});
        QCOMPARE(controller->rootView()->page()->objectName(), QString("settings.about"));
        QTest::mouseClick(sidebar->row(SettingsTab::about), Qt::LeftButton);
        QCOMPARE(changes.size(), 1);
        // The tip row writes in the accent colour whatever is chosen, with
        // no band or bar that would read as a second selection.
        SidebarRow *tip = sidebar->tipRow();
        QVERIFY(!tip->isSelected());
        QCOMPARE(tip->selectionLook(), 0.0);
        QCOMPARE(tip->fillColor().alpha(), 0);
        QCOMPARE(tip->foregroundColor(), Color::accent().resolve(sidebar));

        // An unselected row has no fill until the mouse enters it; the Enter event then gives the
        // hover fill.
        QCOMPARE(sidebar->row(SettingsTab::general)->fillColor().alpha(), 0);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(sidebar->row(SettingsTab::general), &enter);
        QCOMPARE(sidebar->row(SettingsTab::general)->fillColor(),
                 Color::ink().withOpacity(SidebarRow::hoverFillOpacity).resolve(sidebar));
    }

    // Tab passes the sidebar in two stops, the chosen section's row and the
    // tip row, then goes through the page and comes back round.
    void tabReachesTheSidebarOnceARound_data()
    {
        QTest::addColumn<SettingsTab>("tab");
        QTest::newRow("general") << SettingsTab::general;
        QTest::newRow("about") << SettingsTab::about;
    }
    // Opening focuses the chosen row without the ring. Tab is pressed up to 40 times, until the
    // focus is back on the chosen row.
    void tabReachesTheSidebarOnceARound()
    {
        QFETCH(SettingsTab, tab);
        SettingsWindow *controller = openOn(tab);
        QWidget *window = controller->window();
        QVERIFY(QTest::qWaitForWindowActive(window));
        HalvexSettingsSidebar *sidebar = controller->rootView()->sidebar();
        SidebarRow *chosen = sidebar->row(tab);
        QCOMPARE(QApplication::focusWidget(), chosen);
        QVERIFY(!KeyboardFocusRing::shows(chosen)); // opened, not tabbed to

        QList<QWidget *> stops;
        // The cap of 40 stops an endless loop if the focus never comes back to the chosen row.
        for (int i = 0; i < 40 && (stops.isEmpty() || QApplication::focusWidget() != chosen); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops << QApplication::focusWidget();
        }
        // The first stop is the tip row and the last is the chosen row. Every stop in between is
        // inside the page, and there is at least one of them.
        QCOMPARE(stops.first(), sidebar->tipRow());
        QCOMPARE(stops.last(), chosen);
        QVERIFY(KeyboardFocusRing::shows(chosen));
        QWidget *page = controller->rootView()->page();
        for (QWidget *between : stops.mid(1, stops.size() - 2))
            QVERIFY2(page->isAncestorOf(between), qPrintable(between->objectName()));
        QVERIFY(stops.size() > 2);
    }

    void keysChooseSections_data()
    {
        QTest::addColumn<SettingsTab>("from");
        // Where the focus is when the key comes: "row" (the chosen section's),
        // "tip", or "page" (the page's first control).
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<SettingsTab>("chosen");
        const auto none = Qt::KeyboardModifiers();
        const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
        const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        using T = SettingsTab;
        QTest::newRow("Down") << T::general << "row" << int(Qt::Key_Down) << none << T::permissions;
        QTest::newRow("Up") << T::about << "row" << int(Qt::Key_Up) << none << T::permissions;
        QTest::newRow("Up at the top")
            << T::general << "row" << int(Qt::Key_Up) << none << T::general;
        QTest::newRow("Down at the end")
            << T::about << "row" << int(Qt::Key_Down) << none << T::about;
        QTest::newRow("Down on the tip row")
            << T::general << "tip" << int(Qt::Key_Down) << none << T::general;
        QTest::newRow("Ctrl+Tab in the page")
            << T::general << "page" << int(Qt::Key_Tab) << ctrl << T::permissions;
        QTest::newRow("Ctrl+Tab round")
            << T::about << "page" << int(Qt::Key_Tab) << ctrl << T::general;
        QTest::newRow("Ctrl+PageDown on the tip row")
            << T::general << "tip" << int(Qt::Key_PageDown) << ctrl << T::permissions;
        QTest::newRow("Ctrl+Shift+Tab round")
            << T::general << "page" << int(Qt::Key_Backtab) << ctrlShift << T::about;
        QTest::newRow("Ctrl+PageUp")
            << T::about << "row" << int(Qt::Key_PageUp) << ctrl << T::permissions;
    }
    // Puts the focus on the row, the tip row or the page, presses one key, then checks the chosen
    // section, the page, where the focus went and what each row reports to screen readers.
    void keysChooseSections()
    {
        QFETCH(SettingsTab, from);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(SettingsTab, chosen);
        SettingsWindow *controller = openOn(from);
        QVERIFY(QTest::qWaitForWindowActive(controller->window()));
        HalvexSettingsSidebar *sidebar = controller->rootView()->sidebar();
        // Reached by the keyboard, not focused as the window opened.
        sidebar->row(from)->clearFocus();
        sidebar->row(from)->setFocus(Qt::TabFocusReason);
        // Row needs no Tab, the tip row needs one and the page's first control needs two.
        for (int tabs = focus == u"row" ? 0 : focus == u"tip" ? 1 : 2; tabs > 0; --tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *before = QApplication::focusWidget();
        QVERIFY(before);

        QTest::keyClick(before, Qt::Key(key), modifiers);
        QCOMPARE(controller->router().selectedTab(), chosen);
        QCOMPARE(controller->rootView()->page()->objectName(), u"settings." + raw(chosen));
        // The focus follows the choice to its row, drawn there; a key that
        // chose nothing leaves it where it was.
        QWidget *expected = chosen == from && focus != u"row" ? before : sidebar->row(chosen);
        QCOMPARE(QApplication::focusWidget(), expected);
        QVERIFY(KeyboardFocusRing::shows(expected));
        // Each section row must read as a page tab titled with its section, and only the chosen
        // one as selected.
        for (SettingsTab tab : allSettingsTabs) {
            QAccessibleInterface *read = QAccessible::queryAccessibleInterface(sidebar->row(tab));
            QCOMPARE(read->role(), QAccessible::PageTab);
            QCOMPARE(read->text(QAccessible::Name), title(tab));
            QCOMPARE(read->state().selected, tab == chosen);
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(sidebar->tipRow())->role(),
                 QAccessible::Button);
    }

    // A key of 0 means the row is clicked instead.
    void tipRowCountsAndOpensThePage_data()
    {
        QTest::addColumn<int>("key"); // none: a click
        QTest::newRow("click") << 0;
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    // A click, Return or Space must each open the tip URL once and send one "tip.open" event
    // marked as coming from the sidebar.
    void tipRowCountsAndOpensThePage()
    {
        QFETCH(int, key);
        SettingsWindow *controller = openOn(SettingsTab::general);
        SidebarRow *tip = controller->rootView()->sidebar()->tipRow();
        QCOMPARE(tip->toolTip(), fennimar::TipJar::url().toString());
        if (key) {
            // Once Tab has reached it from the chosen section's row.
            QVERIFY(QTest::qWaitForWindowActive(controller->window()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), tip);
            QTest::keyClick(tip, Qt::Key(key));
        } else {
            QTest::mouseClick(tip, Qt::LeftButton);
        }
        QCOMPARE(f->workspace.openedUrls, QList<QUrl>{fennimar::TipJar::url()});
        // QTRY_COMPARE, because the backend request may arrive a little after the click.
        QTRY_COMPARE(f->backend.requests().size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(f->backend.requests()[0].body).object();
        QCOMPARE(body.value("event").toString(), QString("tip.open"));
        QCOMPARE(body.value("props").toObject().value("from").toString(), QString("sidebar"));
    }

    // Picking German changes the window title, the sidebar and the page heading. Picking dark,
    // then auto, changes the appearance at once.
    void followsLanguageAndThemeAtOnce()
    {
        SettingsWindow *controller = openOn(SettingsTab::general);
        QWidget *window = controller->window();
        QVERIFY(settingstest::pick(window->findChild<MenuPicker *>("settings.appearance.language"),
                                   "de"));
        QTRY_COMPARE(window->windowTitle(), QString("Einstellungen"));
        QTRY_COMPARE(controller->rootView()->sidebar()->row(SettingsTab::about)->text(),
                     QString("Über"));
        QTRY_COMPARE(window->findChild<KitLabel *>("settings.general.title")->text(),
                     QString("Allgemein"));

        auto *theme = window->findChild<MenuPicker *>("settings.appearance.theme");
        QVERIFY(settingstest::pick(theme, "dark"));
        QCOMPARE(Environment::appearance(window), Appearance::dark);
        const QImage dark = window->grab().toImage();
        // The bottom-left pixel, four in from the corner, must be the dark background once dark is
        // picked.
        QCOMPARE(dark.pixelColor(4, dark.height() - 4), Color::background().dark());
        QVERIFY(settingstest::pick(theme, "auto")); // the desktop is light
        QCOMPARE(Environment::appearance(window), Appearance::light);
    }
};

// Runs the whole test on two offscreen screens at 96 dpi: the primary at the origin and the second
// to its right at x 1280.
int main(int argc, char **argv)
{
    return testing::execOnScreens(argc, argv, R"({"screens": [
        {"name": "primary", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96},
        {"name": "second", "x": 1280, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96}]})",
                                  [&] {
                                      tst_SettingsWindow test;
                                      return QTest::qExec(&test, argc, argv);
                                  });
}
#include "tst_SettingsWindow.moc"
