// Renders the popover's screens at the popover's size in both themes to PNG
// files for people to look at: under $HALVEX_SCREENSHOT_DIR (else
// $TMPDIR/halvex-screenshots).
#include <functional>

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTest>

#include "FakeSystemAppearance.h"
#include "EditorFixture.h"
#include "PermissionDesk.h"
#include "Screenshots.h"
#include "UiTestSupport.h"
#include "editor/NewStreakFormContent.h"
#include "menubar/ClampedLabel.h"
#include "menubar/PermissionErrorBanner.h"
#include "menubar/PopoverDeleteConfirmOverlay.h"
#include "menubar/PopoverListView.h"
#include "menubar/PopoverNewStreakView.h"
#include "menubar/PopoverRootView.h"
#include "model/UnsavedChangesMonitor.h"
#include "ui/Color.h"
#include "ui/Motion.h"
#include "ui/ThemeController.h"
#include "ui/TranslationLoader.h"

using namespace halvex;

using Scene = std::function<void(editortest::ScreensFixture &, PopoverRootView &)>;
// Registering the callable type lets the QTest data columns below hold a Scene and lets QFETCH
// read it back.
Q_DECLARE_METATYPE(Scene)

namespace {

// Shows the window first, then runs three turns of the event loop so layout and the content's
// fitting can settle. Only then is the scroll bar's range known, so the value set from it reaches
// the real end.
void scrollToEnd(QWidget &window, QScrollArea *scroll)
{
    window.show(); // the range is known once laid out, and the content fitted
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
}

} // namespace

class tst_PopoverGallery : public QObject {
    Q_OBJECT

    TranslationLoader m_translations;
    // Held by the test object rather than by the scene lambda, so the desk still exists after the
    // scene returns, while the banner is shown and rendered. Each banner scene replaces the
    // previous desk.
    std::unique_ptr<testing::PermissionDesk> m_desk;

    // The permission banner over a fresh desk, above two site streaks (one
    // listing `browsers`), with `installed` browsers and no trust; or with
    // trust, and the `unreadable` browser running but unreadable for `cause`.
    Scene banner(QStringList browsers, QStringList installed, QString unreadable = {},
                 UnreadableCause cause = UnreadableCause::openedBeforeAccessibility)
    {
        // The lists and cause are captured by value, so every row owns its own copy. `this` is
        // captured only to reach m_desk.
        return [this, browsers, installed, unreadable, cause](editortest::ScreensFixture &f,
                                                              PopoverRootView &root) {
            m_desk = std::make_unique<testing::PermissionDesk>();
            m_desk->installed = installed;
            // Trust follows the unreadable argument. The automation and accessibility rows pass
            // none and stay untrusted; every unreadable or switched-off row is trusted.
            m_desk->trusted = !unreadable.isEmpty();
            // Only the Chrome and Firefox probes are marked here. Each is unreadable only when its
            // bundle identifier equals `unreadable`, and all of them share the one cause.
            for (const auto &probe : {m_desk->chromeProbe, m_desk->firefoxProbe}) {
                probe->unreadable = probe->bundleIdentifier() == unreadable;
                probe->cause = cause;
            }
            // Named as the bridges name the browsers installed.
            m_desk->safariProbe->shownName = QStringLiteral("Safari");
            m_desk->firefoxProbe->shownName = QStringLiteral("Firefox ESR");
            // The family's longest name, which the banner must still show whole.
            m_desk->chromeProbe->shownName = QStringLiteral("Microsoft Edge");
            // 24 * 12 hours ago is twelve whole days at sort order 0. Only this streak lists
            // `browsers`; the second streak has none.
            f.add("Reading the news", {"news.ycombinator.com"}, 24 * 12, 0)->setBrowsers(browsers);
            f.add("Video", {"youtube.com"}, 2, 1);
            // Saved and reloaded so the engine holds both streaks before the banner is built over
            // it.
            f.save();
            f.engine.reload();
            root.setPermissionBanner(new PermissionErrorBanner(
                {f.engine, m_desk->manager, m_desk->probes, m_desk->isInstalled()}));
            // Shown, the banner reads the snapshot; its height follows its
            // lines over a few turns of the layouts.
            root.show();
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
        };
    }

private slots:
    // Fixed before any view is built, so number and date text is the same on every machine.
    void initTestCase()
    {
        Motion::setReduceMotion(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    void screen_data()
    {
        QTest::addColumn<Scene>("scene");
        QTest::addColumn<QString>("language");
        // No streaks at all: the scene does nothing, which leaves the popover's empty state.
        QTest::newRow("empty") << Scene([](auto &, auto &) {}) << "en";
        QTest::newRow("list") << Scene([](editortest::ScreensFixture &f, PopoverRootView &) {
            auto reading =
                f.add("Reading the news",
                      {"news.ycombinator.com", "reddit.com", "lobste.rs", "theverge.com"},
                      24 * 12 + 3, 0);
            auto editor = f.add("Code editor at night", {"code"}, 24 * 3, 1, StreakType::app);
            editor->setActiveWindowEnabled(true);
            // The window starts at 22:00 (1320 minutes) and ends at 06:30 (390 minutes), so its
            // end is earlier than its start and it runs past midnight.
            editor->setActiveWindowStartMinutes(22 * 60);
            editor->setActiveWindowEndMinutes(6 * 60 + 30);
            editor->setActiveWeekdaysMask(62);
            editor->setModeRaw("brutal");
            auto video = f.add("Video", {"youtube.com"}, 2, 2);
            video->setAllowanceEnabled(true);
            video->setAllowanceMinutes(30);
            video->setModeRaw("gentle");
            auto paused = f.add("A very long streak name that wraps onto a second line and "
                                "then some more",
                                {"example.com"}, 24 * 400, 3);
            paused->setIsPaused(true);
            // Paused until forty minutes after the fixture's clock.
            paused->setPausedUntil(f.now.addSecs(40 * 60));
            f.save();
            f.engine.reload();
        }) << "en";
        QTest::newRow("list-scrolled-de")
            << Scene([](editortest::ScreensFixture &f, PopoverRootView &root) {
                   // Six streaks started i * 120 hours ago: 0, 5, 10, 15, 20 and 25 days. That is
                   // enough rows to make the list scroll.
                   for (int i = 0; i < 6; ++i)
                       f.add(QStringLiteral("Serie %1").arg(i + 1), {"spiegel.de"}, 24 * i * 5, i);
                   // The list view itself is passed as the scroll area to move to its end.
                   scrollToEnd(root, root.findChild<PopoverListView *>());
               })
            << "de";
        QTest::newRow("new") << Scene([](auto &, PopoverRootView &root) {
            root.setRoute(PopoverRoute::newStreak(), false);
        }) << "en";
        QTest::newRow("new-seeded") << Scene([](auto &, PopoverRootView &root) {
            root.setRoute(PopoverRoute::newStreak(DomainPreset::social), false);
        }) << "en";
        QTest::newRow("new-scrolled") << Scene([](auto &, PopoverRootView &root) {
            root.setRoute(PopoverRoute::newStreak(), false);
            // The new-streak form scrolls inside its own scroll area, not the root's.
            scrollToEnd(root, root.findChild<NewStreakFormContent *>()->findChild<QScrollArea *>());
        }) << "en";
        // A browser listed by a streak while none is installed and there is no trust.
        QTest::newRow("banner-automation") << banner({"safari"}, {}) << "en";
        QTest::newRow("banner-accessibility")
            << banner({}, {testing::PermissionDesk::firefox}) << "en";
        QTest::newRow("banner-accessibility-de")
            << banner({}, {testing::PermissionDesk::chrome}) << "de";
        QTest::newRow("banner-unreadable")
            << banner({}, {testing::PermissionDesk::chrome}, testing::PermissionDesk::chrome)
            << "en";
        // The same unreadable Chrome case is repeated in five languages, to check that each
        // translation fits the clamped lines.
        for (const char *language : {"de", "es", "fr", "ja", "tr"})
            QTest::addRow("banner-unreadable-%s", language)
                << banner({}, {testing::PermissionDesk::chrome}, testing::PermissionDesk::chrome)
                << language;
        // The longest of the reasons a browser cannot be read.
        for (const char *language : {"en", "de", "es", "fr", "ja", "tr"})
            QTest::addRow("banner-switched-off-%s", language)
                << banner({}, {testing::PermissionDesk::firefox}, testing::PermissionDesk::firefox,
                          UnreadableCause::accessibilitySwitchedOff)
                << language;
        // Returns the streak so the rows built on this lambda can delete it, mark it for deletion
        // or reopen its edit screen.
        const auto editing = [](editortest::ScreensFixture &f, PopoverRootView &root) {
            auto s = f.add("Reading the news late at night, every night",
                           {"news.ycombinator.com", "lobste.rs"}, 24 * 12 + 3, 0);
            s->setBestDays(30);
            f.save();
            f.engine.reload();
            root.setRoute(PopoverRoute::edit(s->id()), false);
            return s;
        };
        QTest::newRow("edit") << Scene([editing](auto &f, PopoverRootView &root) {
            editing(f, root);
        }) << "en";
        QTest::newRow("edit-scrolled") << Scene([editing](auto &f, PopoverRootView &root) {
            editing(f, root);
            scrollToEnd(root, root.currentScreen()->findChild<QScrollArea *>());
        }) << "en";
        QTest::newRow("edit-delete-de") << Scene([editing](auto &f, PopoverRootView &root) {
            root.setPendingDeleteId(editing(f, root)->id());
        }) << "de";
        QTest::newRow("edit-gone") << Scene([editing](auto &f, PopoverRootView &root) {
            // Removed after its edit screen is open, so the route names a streak that no longer
            // exists.
            f.context().remove(editing(f, root));
            f.save();
        }) << "en";
        // A change made here that the store refused to take (read-only).
        QTest::newRow("edit-unsaved") << Scene([editing](auto &f, PopoverRootView &root) {
            // Built before any edit, so it is watching the context when the refused save happens.
            new UnsavedChangesMonitor(f.context(), f.scheduler);
            const auto streak = editing(f, root);
            root.setRoute(PopoverRoute::list(), false);
            QSqlQuery(f.persistence.container().database()).exec("PRAGMA query_only = 1");
            streak->setNotificationsEnabled(false);
            (void)f.context().save();
            QCoreApplication::processEvents();
            // The edit screen is opened again on the streak whose change was not stored.
            root.setRoute(PopoverRoute::edit(streak->id()), false);
        }) << "en";
        // An application streak stored with a browser in its list.
        QTest::newRow("edit-app-browser") << Scene([](auto &f, PopoverRootView &root) {
            auto s =
                f.add("Evenings", {"org.mozilla.firefox", "code"}, 24 * 3 + 1, 0, StreakType::app);
            root.setRoute(PopoverRoute::edit(s->id()), false);
        }) << "en";
        QTest::newRow("new-error-ja") << Scene([](auto &, PopoverRootView &root) {
            root.setRoute(PopoverRoute::newStreak(), false);
            // Saving the blank form produces its error state, shown here in Japanese.
            root.findChild<NewStreakFormContent *>()->attemptSave();
        }) << "ja";
    }
    void screen()
    {
        QFETCH(Scene, scene);
        QFETCH(QString, language);
        // The language is loaded per row. A failed check returns early, and then English is not
        // restored at the end.
        QVERIFY(m_translations.load(language));
        testing::FakeSystemAppearance system;
        ThemeController theme(system);
        theme.setTheme(AppTheme::light);
        editortest::ScreensFixture f;
        PopoverRootView root(f.persistence, f.engine, f.planning, f.apps.index(), f.scheduler);
        root.setLocale(QLocale(language));
        scene(f, root);

        // Both themes are rendered from the same scene: light first, then dark after switching the
        // controller.
        QImage light = testing::render(&root);
        theme.setTheme(AppTheme::dark);
        QImage dark = testing::renderWidget(&root);
        // The popover's size is 340×520 in logical pixels, scaled by the image's device pixel
        // ratio.
        QCOMPARE(light.size(), QSize(340, 520) * light.devicePixelRatio());

        for (const auto &[name, image] :
             {std::pair{QStringLiteral("light"), light}, std::pair{QStringLiteral("dark"), dark}}) {
            const QString path = testing::screenshots::save(
                image, QStringLiteral("popover-") + QString::fromLatin1(QTest::currentDataTag()) +
                           u'-' + name);
            QVERIFY2(!path.isEmpty(), QTest::currentDataTag());
            // More than eight distinct colours rules out a blank or single-colour render.
            QVERIFY2(testing::screenshots::distinctColours(image) > 8, qPrintable(path));
        }
        // The delete confirmation dims the corner.
        const qreal dim = root.deleteOverlay() ? 0.35 : 0.0;
        QCOMPARE_COLOR(light.pixelColor(1, 1),
                       testing::over(Qt::black, dim, Color::background().light()));
        QCOMPARE_COLOR(dark.pixelColor(1, 1),
                       testing::over(Qt::black, dim, Color::background().dark()));
        // The banner's lines are clamped: what it says must fit within them.
        if (auto *banner = root.findChild<PermissionErrorBanner *>(); banner && banner->isVisible())
            QVERIFY2(!banner->messageLabel()->isTruncated(),
                     qPrintable(banner->messageLabel()->shownLines().join(u" / ")));
        // Runs the scroll-area check on every row, whatever the scene.
        const QStringList faults = testing::scrollAreaFaults(&root);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(m_translations.load("en"));
    }

    // Reading down a form with the wheel or a touchpad changes nothing in it.
    void theWheelChangesNothing_data()
    {
        QTest::addColumn<Scene>("scene");
        const auto editing = [](editortest::ScreensFixture &f, PopoverRootView &root) {
            auto s = f.add("Code editor at night", {"code"}, 24 * 3, 0, StreakType::app);
            s->setActiveWindowEnabled(true);
            // Nine in the morning to half past five is 540 to 1050 minutes, which does not cross
            // midnight.
            s->setActiveWindowStartMinutes(9 * 60);
            s->setActiveWindowEndMinutes(17 * 60 + 30);
            s->setAllowanceEnabled(true);
            f.save();
            f.engine.reload();
            root.setRoute(PopoverRoute::edit(s->id()), false);
        };
        // The edit screen is built and left, and a second streak is added, so the list has more
        // than one row to wheel over.
        QTest::newRow("list") << Scene([editing](auto &f, PopoverRootView &root) {
            editing(f, root);
            f.add("Video", {"youtube.com"}, 2, 1);
            root.setRoute(PopoverRoute::list(), false);
        });
        // The helper already has Scene's signature, so it is wrapped as it stands.
        QTest::newRow("edit") << Scene(editing);
        QTest::newRow("new") << Scene([](auto &, PopoverRootView &root) {
            root.setRoute(PopoverRoute::newStreak(), false);
            root.show();
            // The new form is checked with its active-window toggle clicked once. The window is
            // shown first so the click reaches a visible button.
            QTest::mouseClick(root.findChild<QAbstractButton *>("streakEditor.activeWindow.toggle"),
                              Qt::LeftButton);
        });
    }
    void theWheelChangesNothing()
    {
        QFETCH(Scene, scene);
        QVERIFY(m_translations.load("en"));
        editortest::ScreensFixture f;
        PopoverRootView root(f.persistence, f.engine, f.planning, f.apps.index(), f.scheduler);
        scene(f, root);
        // The same wheel check is run over whichever screen the scene left showing.
        const QStringList faults = testing::wheelFaults(&root);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(tst_PopoverGallery)
#include "tst_PopoverGallery.moc"
