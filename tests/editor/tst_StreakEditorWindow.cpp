/*
 * Checks that the streak editor is a single top-level window: a new open replaces any current one,
 * and each mode sets its own title, size and limits. It also covers the detail sheet's counts and
 * broken-run history, header elision, delete confirmation, a streak deleted under an open sheet,
 * themed screenshots, and wheel scrolling leaving values alone. Each test builds a WindowRig,
 * which seeds a store with two streaks and two tombstones. The test opens the editor through
 * StreakEditorWindow::open with the rig's services. When the rig is destroyed it closes the
 * current editor and runs deferred deletions before its own members go away.
 */
#include <memory>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "EditorFixture.h"
#include "FakeActivationPolicy.h"
#include "FakeSystemAppearance.h"
#include "Screenshots.h"
#include "UiTestSupport.h"
#include "editor/DeleteConfirmContent.h"
#include "editor/NewStreakFormContent.h"
#include "editor/NewStreakSheet.h"
#include "editor/StreakDetailSheet.h"
#include "editor/StreakEditorWindow.h"
#include "editor/TombstoneRow.h"
#include "kit/ActivationPolicyCoordinator.h"
#include "model/AppSettings.h"
#include "model/Tombstone.h"
#include "ui/Color.h"
#include "ui/DestructiveButton.h"
#include "ui/DisplayNumeral.h"
#include "ui/Motion.h"
#include "ui/ThemeController.h"
#include "ui/TranslationLoader.h"

using namespace halvex;

namespace {

// The editor window over a store with two streaks, one with broken runs.
struct WindowRig : editortest::ScreensFixture {
    // Shared so the coordinator can drive it while the tests read its recorded policy changes.
    std::shared_ptr<testing::FakeActivationPolicy> policy =
        std::make_shared<testing::FakeActivationPolicy>();
    // refCount() on this coordinator is the number of holds the open editors keep; the tests
    // expect 1 with an editor open and 0 after the last closes.
    fennimar::ActivationPolicyCoordinator coordinator{policy};
    testing::FakeSystemAppearance system;
    ThemeController theme{system};
    // The test case's loader, loaded once in initTestCase; the screenshot test switches languages
    // and loads English back before it ends.
    TranslationLoader &translations;
    std::shared_ptr<Streak> a;
    std::shared_ptr<Streak> b;

    explicit WindowRig(TranslationLoader &loader)
        : translations(loader)
    {
        // This value reads back in detailShowsTheRuns as a day count of 9, and b's 24 * 2 as the
        // average 2 of a streak with no broken runs.
        a = add("Reading", {"news.example.org"}, 24 * 9 + 1, 0);
        b = add("Code", {"code"}, 24 * 2, 1, StreakType::app);
        a->setIsPrimary(true);
        // Set to match the longer of the two broken runs below, so the best label reads "14".
        a->setBestDays(14);
        // The 14-day run ended 20 days ago and this 3-day one 30 days ago, so the 14-day run is
        // newer and is listed first.
        broke(a, 3, 30, "firm", "Bored");
        broke(a, 14, 20, "brutal", std::nullopt);
        // Reloading after the save makes the engine see a's primary flag and the new tombstones.
        save();
        engine.reload();
    }
    ~WindowRig()
    {
        if (auto *open = StreakEditorWindow::current())
            open->window()->close();
        // The destructor body runs before the members, so flushing here destroys the editor while
        // the coordinator, theme and loader it was opened with still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void broke(const std::shared_ptr<Streak> &s, qint64 days, int brokenDaysAgo,
               const QString &mode, const std::optional<QString> &why)
    {
        // The run is laid out backwards from now: for days 3 and brokenDaysAgo 30 it starts 33
        // days ago and ends 30 days ago.
        auto t = std::make_shared<Tombstone>(QUuid::createUuid(), days,
                                             now.addDays(-brokenDaysAgo - days),
                                             now.addDays(-brokenDaysAgo), why, mode);
        context().insert(t);
        // QVERIFY in this void helper only returns from the helper; the failure is still recorded
        // for the running test.
        QVERIFY(t->setStreak(s));
    }
    StreakEditorWindow *open(const StreakEditorMode &mode)
    {
        // The editor is opened with references to the rig's store, engine, planning, app index,
        // theme, loader, coordinator and scheduler.
        return StreakEditorWindow::open(mode, {persistence, engine, planning, apps.index(), theme,
                                               translations, coordinator, scheduler});
    }
    StreakDetailSheet *sheet() const
    {
        auto *open = StreakEditorWindow::current();
        // Null when no editor is open or when the open one shows the new-streak sheet instead of a
        // detail sheet.
        return open ? qobject_cast<StreakDetailSheet *>(open->content()) : nullptr;
    }
};

void click(QWidget *w)
{
    // Clicks at the widget's centre in its own coordinates.
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

} // namespace

class tst_StreakEditorWindow : public QObject {
    Q_OBJECT

    TranslationLoader m_translations;

private slots:
    void initTestCase()
    {
        Motion::setReduceMotion(true);
        // A fixed locale keeps numerals and texts comparable as plain strings such as "14" and
        // "Streak".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(m_translations.load("en"));
    }

    // At most one editor: a second open shows its window before the first
    // closes, so the policy hold goes 1, 2, 1 and the application never
    // leaves the regular policy; closing the last gives the hold back once.
    void openingAnotherReplacesTheWindow_data()
    {
        QTest::addColumn<bool>("sameStreak");
        QTest::newRow("another streak") << false;
        QTest::newRow("the same streak") << true;
    }
    void openingAnotherReplacesTheWindow()
    {
        QFETCH(bool, sameStreak);
        WindowRig rig(m_translations);
        QPointer<StreakEditorWindow> first = rig.open(StreakEditorMode::detail(rig.a->id()));
        // With one editor open the coordinator holds the policy exactly once.
        QVERIFY(first->window()->isVisible());
        QCOMPARE(rig.coordinator.refCount(), 1);
        QPointer<QWidget> firstWindow = first->window();
        bool secondShownWhenFirstClosed = false;
        // Runs while the first editor is being destroyed and records whether the second was
        // already visible then, which proves the show-before-close order.
        QObject::connect(first.data(), &QObject::destroyed, [&] {
            secondShownWhenFirstClosed = StreakEditorWindow::current() &&
                                         StreakEditorWindow::current()->window()->isVisible();
        });

        const QUuid next = sameStreak ? rig.a->id() : rig.b->id();
        QPointer<StreakEditorWindow> second = rig.open(StreakEditorMode::detail(next));
        QCOMPARE(StreakEditorWindow::current(), second.data());
        // The first window is hidden at once, but its object lives on until deferred deletions
        // run.
        QVERIFY(!firstWindow->isVisible());
        QCOMPARE(rig.coordinator.refCount(), 1);
        // Only the one switch to regular is recorded: the hold never reached zero during the swap.
        QCOMPARE(rig.policy->changes,
                 QList<fennimar::ActivationPolicy>{fennimar::ActivationPolicy::regular});
        // Reopening the same streak still replaces the window: the first editor is destroyed here
        // in both rows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(secondShownWhenFirstClosed);
        QCOMPARE(rig.sheet()->streakId(), next);

        // Closing the last editor brings the hold to zero and records a single switch to
        // accessory.
        second->window()->close();
        QVERIFY(!StreakEditorWindow::current());
        QCOMPARE(rig.coordinator.refCount(), 0);
        QCOMPARE(rig.policy->changes,
                 (QList<fennimar::ActivationPolicy>{fennimar::ActivationPolicy::regular,
                                                    fennimar::ActivationPolicy::accessory}));
    }

    // Each mode's title, starting size and content; both resize within limits.
    void modes_data()
    {
        QTest::addColumn<bool>("detail");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        QTest::newRow("detail") << true << "Streak" << QSize(520, 760);
        QTest::newRow("new streak") << false << "New streak" << QSize(520, 680);
    }
    void modes()
    {
        QFETCH(bool, detail);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        WindowRig rig(m_translations);
        auto *editor = rig.open(detail ? StreakEditorMode::detail(rig.a->id())
                                       : StreakEditorMode::newStreak());
        QWidget *window = editor->window();
        QCOMPARE(window->windowTitle(), title);
        // The starting size differs by mode, 760 high for the detail sheet and 680 for the
        // new-streak sheet.
        QCOMPARE(window->size(), size);
        // The window never gets smaller than its sheet, whose footer would
        // then fall outside it.
        QCOMPARE(window->minimumSize(), QSize(480, 560));
        QCOMPARE(window->maximumSize(), QSize(720, 1000));
        QCOMPARE(editor->content()->minimumSize(), QSize(480, 560));
        // The new-streak sheet stops at 900 high, while its window may grow to 1000.
        QCOMPARE(editor->content()->maximumSize(), QSize(720, detail ? 1000 : 900));
        window->resize(300, 300);
        // Asking for 300 by 300 is clamped to the 480 by 560 minimum.
        QCOMPARE(window->size(), window->minimumSize());
        QCoreApplication::processEvents();
        // Buttons a mode lacks are skipped; each one that is present must lie fully inside the
        // smallest window.
        for (const char *button : {"streakEditor.detail.close", "streakEditor.detail.delete",
                                   "streakEditor.button.cancel", "streakEditor.button.save"}) {
            if (auto *b = editor->content()->findChild<QWidget *>(button)) {
                const QRect where(b->mapTo(window, QPoint(0, 0)), b->size());
                QVERIFY2(window->rect().contains(where), button);
            }
        }
        QCOMPARE(qobject_cast<StreakDetailSheet *>(editor->content()) != nullptr, detail);
        if (!detail) {
            // The new-streak sheet closes its window on Cancel.
            auto *sheet = qobject_cast<NewStreakSheet *>(editor->content());
            // The spy shows Cancel goes out through dismissed, and the window is then hidden with
            // no editor left current.
            QSignalSpy dismissed(sheet, &NewStreakSheet::dismissed);
            click(sheet->findChild<QWidget *>("streakEditor.button.cancel"));
            QCOMPARE(dismissed.count(), 1);
            QVERIFY(!window->isVisible());
            QVERIFY(!StreakEditorWindow::current());
        }
    }

    // The detail sheet: the day count, best and average; broken runs newest
    // first, each followed by a divider; an empty history says so.
    void detailShowsTheRuns()
    {
        WindowRig rig(m_translations);
        rig.open(StreakEditorMode::detail(rig.a->id()));
        auto *sheet = rig.sheet();
        // a was stored with 24 * 9 + 1, read back as 9 days.
        QCOMPARE(sheet->findChild<DisplayNumeral *>("streakEditor.detail.days")->value(), 9);
        QCOMPARE(sheet->findChild<QLabel *>("streakEditor.detail.best")->text(), "14");
        // 9 current plus 3 and 14 broken gives 26 over 3 runs, about 8.67, which is shown as "9".
        QCOMPARE(sheet->findChild<QLabel *>("streakEditor.detail.avg")->text(), "9"); // 26 / 3
        QWidget *history = sheet->findChild<QWidget *>("streakEditor.detail.tombstones");
        const auto rows = history->findChildren<TombstoneRow *>();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]->findChild<QLabel *>("streakEditor.tombstone.count")->text(), "14");
        // The stored mode "brutal" is shown capitalised.
        QCOMPARE(rows[0]->findChild<QLabel *>("streakEditor.tombstone.mode")->text(), "Brutal");
        // A run stored without a reason gets no reason label at all.
        QVERIFY(!rows[0]->findChild<QLabel *>("streakEditor.tombstone.why"));
        QCOMPARE(rows[1]->findChild<QLabel *>("streakEditor.tombstone.why")->text(), "Bored");
        // Two rows, two direct-child dividers: one after each row, the last included.
        QCOMPARE(history->findChildren<QWidget *>("divider", Qt::FindDirectChildrenOnly).size(), 2);

        // Opening b replaces the window, so the sheet is fetched again instead of reusing the old
        // pointer.
        rig.open(StreakEditorMode::detail(rig.b->id()));
        QVERIFY(rig.sheet()->findChild<QWidget *>("tombstone.empty"));
        // With no history the average is just b's 2 current days.
        QCOMPARE(rig.sheet()->findChild<QLabel *>("streakEditor.detail.avg")->text(), "2");
    }

    // A name longer than the header is cut with "…" at its edge, not
    // mid-letter; the whole name stays in the tooltip.
    void longNameEndsInAnEllipsis()
    {
        WindowRig rig(m_translations);
        const QString name =
            "Evenings and weekends without the endless news feeds, video sites and forums";
        rig.a->setName(name);
        // The name is saved before opening, so the sheet loads it from the store.
        QVERIFY(rig.save());
        rig.open(StreakEditorMode::detail(rig.a->id()));
        QWidget *window = StreakEditorWindow::current()->window();
        auto *header = rig.sheet()->findChild<QLabel *>("streakEditor.detail.header");
        // Checked at the minimum and maximum widths, so the cut follows the header's width.
        for (const int width : {480, 720}) {
            window->resize(width, 760);
            QCoreApplication::processEvents();
            QCOMPARE(rig.sheet()->name(), name);
            QVERIFY2(header->text().endsWith(u'…'), qPrintable(header->text()));
            // Dropping the "…" leaves a prefix of the name, so the cut falls between characters.
            QVERIFY(name.startsWith(header->text().chopped(1)));
            QVERIFY(header->fontMetrics().horizontalAdvance(header->text()) <=
                    header->contentsRect().width());
            QCOMPARE(header->toolTip(), name);
        }
        // Saving a short name while the sheet is open updates the header in place, with no elision
        // and an empty tooltip.
        rig.a->setName("Reading");
        QVERIFY(rig.save());
        QCOMPARE(header->text(), "Reading");
        QCOMPARE(header->toolTip(), QString());
    }

    // Deleting from the editor: Delete asks first and is refused for half a
    // second; Cancel keeps everything; confirming cancels the milestones,
    // deletes the streak with its history, moves the primary and closes.
    void deleteFromTheEditor_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("cancel") << false;
        QTest::newRow("confirm") << true;
    }
    void deleteFromTheEditor()
    {
        QFETCH(bool, confirm);
        WindowRig rig(m_translations);
        QPointer<StreakEditorWindow> editor = rig.open(StreakEditorMode::detail(rig.a->id()));
        click(rig.sheet()->findChild<QWidget *>("streakEditor.detail.delete"));
        auto *dialog = rig.sheet()->deleteDialog();
        QVERIFY(dialog && dialog->isVisible());
        // The dialog opens at a fixed 420 by 220.
        QCOMPARE(dialog->size(), QSize(420, 220));
        auto *remove = dialog->content()->deleteButton();
        // The first click comes at once and the second after 0.4 s; both are refused, so both
        // streaks stay stored.
        click(remove);
        rig.scheduler.advance(0.4);
        click(remove);
        QCOMPARE(rig.stored(), 2);
        // This brings the time since the dialog opened to 0.5 s, after which Delete is accepted.
        rig.scheduler.advance(0.1);

        click(confirm ? static_cast<QWidget *>(remove)
                      : dialog->findChild<QWidget *>("popover.delete.cancel"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!rig.sheet() || !rig.sheet()->deleteDialog());
        QCOMPARE(rig.stored(), confirm ? 1 : 2);
        // Confirming removes both of a's tombstones together with the streak.
        QCOMPARE(rig.context().fetchCount<Tombstone>().value(), confirm ? 0 : 2);
        // Only the deleted streak's milestones are cancelled, and none when the dialog is
        // cancelled.
        QCOMPARE(rig.planning.cancelled,
                 confirm ? std::vector<QUuid>{rig.a->id()} : std::vector<QUuid>{});
        // With a gone, b becomes the primary streak.
        QCOMPARE(rig.engine.primaryStreakId(),
                 std::optional<QUuid>(confirm ? rig.b->id() : rig.a->id()));
        // The editor object itself is destroyed after a confirmed delete.
        QCOMPARE(bool(editor), !confirm);
        QCOMPARE(StreakEditorWindow::current() != nullptr, !confirm);
    }

    // Deleted elsewhere while the sheet is open: the not-found note, whose
    // Close closes the window; the old controls write nothing.
    void deletedElsewhere()
    {
        WindowRig rig(m_translations);
        rig.open(StreakEditorMode::detail(rig.a->id()));
        auto *sheet = rig.sheet();
        auto *name = sheet->findChild<QLineEdit *>("streakEditor.field.name");
        QVERIFY(sheet->showsStreak());
        // The streak is deleted through the engine, not the sheet, and the sheet notices at once.
        QVERIFY(rig.engine.deleteStreak(rig.a->id()));
        QVERIFY(!sheet->showsStreak());
        // Edits and toggles made after the deletion must cause no save and no planning call.
        QSignalSpy saves(&rig.context(), &ModelContext::didSave);
        name->setText("Ghost");
        click(sheet->findChild<QWidget *>("streakEditor.toggle.notifications"));
        QCOMPARE(saves.count(), 0);
        QVERIFY(rig.planning.calls.empty());
        click(sheet->findChild<QWidget *>("streakEditor.detail.notFound.close"));
        QVERIFY(!StreakEditorWindow::current());
    }

    // The editor window's screens in both themes, as PNG files for people to
    // look at: among the screenshots.
    void screenshots_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("language");
        QTest::newRow("detail") << "detail"
                                << "en";
        QTest::newRow("detail-scrolled") << "scrolled"
                                         << "en";
        QTest::newRow("detail-delete") << "delete"
                                       << "en";
        QTest::newRow("detail-gone") << "gone"
                                     << "en";
        QTest::newRow("detail-long-name") << "long"
                                          << "en";
        QTest::newRow("detail-smallest") << "smallest"
                                         << "en";
        QTest::newRow("detail-smallest-de") << "smallest"
                                            << "de";
        // An application streak stored with a browser in its list.
        QTest::newRow("detail-app-browser") << "browser"
                                            << "en";
        QTest::newRow("new") << "new"
                             << "en";
        QTest::newRow("new-smallest") << "new-smallest"
                                      << "en";
        QTest::newRow("new-smallest-de") << "new-smallest"
                                         << "de";
    }
    void screenshots()
    {
        QFETCH(QString, scene);
        QFETCH(QString, language);
        WindowRig rig(m_translations);
        // Each scene starts light; the loop below shoots it in both themes.
        rig.theme.setTheme(AppTheme::light);
        // The rows' language is stored in the settings before opening, so the "de" rows render
        // German texts.
        AppSettings::fetchOrCreate(rig.context())->setLanguageRaw(language);
        if (scene == "long") {
            rig.a->setName(
                "Evenings and weekends without the endless news feeds, video sites and forums");
        }
        if (scene == "browser")
            rig.b->setBundleIdentifiers({"code", "org.mozilla.firefox"});
        QVERIFY(rig.save());
        // Both "smallest" and "new-smallest" end with "smallest".
        const bool smallest = scene.endsWith(u"smallest");
        auto *editor =
            rig.open(scene.startsWith(u"new")
                         ? StreakEditorMode::newStreak()
                         : StreakEditorMode::detail((scene == "browser" ? rig.b : rig.a)->id()));
        QWidget *window = editor->window();
        // Most scenes shoot the whole window; the delete scene shoots only its dialog.
        QWidget *shot = window;
        if (scene == "scrolled") {
            QCoreApplication::processEvents();
            // The layout must settle before the scroll bar's maximum is known.
            auto *bar = rig.sheet()->findChild<QScrollArea *>()->verticalScrollBar();
            bar->setValue(bar->maximum());
        } else if (scene == "delete") {
            rig.sheet()->showDeleteDialog();
            shot = rig.sheet()->deleteDialog();
        } else if (smallest) {
            window->resize(window->minimumSize());
            // Wrapped lines take a few turns to settle their heights.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        } else if (scene == "gone") {
            // Deleted after opening, so the shot shows the sheet's not-found note.
            QVERIFY(rig.engine.deleteStreak(rig.a->id()));
        }
        for (const auto &[name, theme] : {std::pair{QStringLiteral("light"), AppTheme::light},
                                          std::pair{QStringLiteral("dark"), AppTheme::dark}}) {
            rig.theme.setTheme(theme);
            const QImage image = testing::renderWidget(shot);
            // The image is saved as editor-<row tag>-<theme>, and the save must return a non-empty
            // result.
            QVERIFY(
                !testing::screenshots::save(
                     image, u"editor-" + QString::fromLatin1(QTest::currentDataTag()) + u'-' + name)
                     .isEmpty());
            const ThemeColor &ground = Color::background();
            // A pixel two columns in at mid height must be the background of the theme just set,
            // proving the render followed the theme switch.
            QCOMPARE_COLOR(image.pixelColor(2, image.height() / 2),
                           theme == AppTheme::light ? ground.light() : ground.dark());
        }
        if (smallest) {
            // At the smallest size no scroll area may report a fault.
            const QStringList faults = testing::scrollAreaFaults(window);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
        // English is loaded again so the next tests, which compare English texts, do not run in
        // the row's language.
        QVERIFY(m_translations.load("en"));
    }

    // Reading down either sheet with the wheel or a touchpad changes nothing
    // in it, the active hours included.
    void theWheelChangesNothing_data()
    {
        QTest::addColumn<bool>("detail");
        QTest::newRow("detail") << true;
        QTest::newRow("new streak") << false;
    }
    void theWheelChangesNothing()
    {
        QFETCH(bool, detail);
        WindowRig rig(m_translations);
        rig.a->setActiveWindowEnabled(true);
        rig.a->setActiveWindowStartMinutes(9 * 60);
        // 9:00 to 17:30, stored as 540 and 1050 minutes.
        rig.a->setActiveWindowEndMinutes(17 * 60 + 30);
        rig.save();
        QWidget *window =
            rig.open(detail ? StreakEditorMode::detail(rig.a->id()) : StreakEditorMode::newStreak())
                ->window();
        // In the new-streak sheet the active hours are switched on first, so their controls are
        // among those the wheel passes over.
        if (!detail)
            click(window->findChild<QWidget *>("streakEditor.activeWindow.toggle"));
        const QStringList faults = testing::wheelFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // a is checked in both rows, but only the detail sheet shows a.
        QCOMPARE(rig.a->activeWindowStartMinutes(), 9 * 60);
        QCOMPARE(rig.a->activeWindowEndMinutes(), 17 * 60 + 30);
    }
};

QTEST_MAIN(tst_StreakEditorWindow)
#include "tst_StreakEditorWindow.moc"
