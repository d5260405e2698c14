// The start-up notices: what they say of a store that could not be opened,
// and their window, which goes on however it closes. The window is drawn in
// both themes, in English and German, to PNG files under
// $HALVEX_SCREENSHOT_DIR (else $TMPDIR/halvex-screenshots).
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "FakeActivationPolicy.h"
#include "FakeSystemAppearance.h"
#include "FakeWorkspace.h"
#include "Screenshots.h"
#include "UiTestSupport.h"
#include "app/StartupNoticeWindow.h"
#include "app/StartupNotices.h"
#include "kit/ActivationPolicyCoordinator.h"
#include "model/AppSettings.h"
#include "model/BackupManager.h"
#include "model/ModelContext.h"
#include "platform/UserDefaults.h"
#include "ui/ButtonBase.h"
#include "ui/Color.h"
#include "ui/KitLabel.h"
#include "ui/Motion.h"
#include "ui/NoticeView.h"
#include "ui/ThemeController.h"
#include "ui/TranslationLoader.h"

using namespace halvex;

namespace {

// A store folder in a temporary home, opened as start-up opens it, with
// what a window needs around it.
struct Desk {
    QTemporaryDir home;
    // Members are built in declaration order, so home already exists when its paths are read here.
    StoreEnvironment environment{home.filePath(QStringLiteral("share")), home.path(), {}};
    std::unique_ptr<PersistenceController> store;
    std::unique_ptr<BackupManager> backups;
    testing::FakeSystemAppearance appearance;
    // Declared after appearance, which it is built over.
    ThemeController theme{appearance};
    TranslationLoader translations;
    testing::FakeWorkspace workspace;
    std::shared_ptr<testing::FakeActivationPolicy> backend =
        std::make_shared<testing::FakeActivationPolicy>();
    // The coordinator shares the fake backend; the test reads its refCount to see whether a window
    // still holds the policy.
    fennimar::ActivationPolicyCoordinator policy{backend};
    // The defaults file lies in the temporary home too, so it is gone with the Desk.
    platform::UserDefaults defaults{home.filePath(QStringLiteral("defaults.ini"))};

    QString folder() const { return environment.applicationSupport + QStringLiteral("/Halvex"); }
    QString storePath() const { return folder() + QStringLiteral("/Halvex.sqlite"); }
    QString backupsFolder() const { return folder() + QStringLiteral("/backups"); }

    // damage: "none", "damaged file", "folder in its place", "read-only file".
    void open(const QString &damage, const QStringList &backupNames = {})
    {
        // Made in every case, "none" included; mkpath also makes the Halvex folder, so the store's
        // folder is there before the controller below opens it.
        QVERIFY(QDir().mkpath(backupsFolder()));
        // Each name becomes an empty file, since opening for writing creates it; non-JSON names
        // such as "notes.txt" go in with the rest.
        for (const QString &name : backupNames) {
            QFile file(backupsFolder() + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A damaged file is 8192 copies of one byte where the store belongs; a read-only file
        // starts empty.
        if (damage == u"damaged file" || damage == u"read-only file") {
            QFile file(storePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damage == u"damaged file" ? QByteArray(8192, '\x5a') : QByteArray());
        }
        // The chmod comes after the file was written and closed at the end of the block above;
        // writing to it first would fail at 0444.
        if (damage == u"read-only file")
            QVERIFY(::chmod(QFile::encodeName(storePath()).constData(), 0444) == 0);
        // A directory at the store's own path, so the store's name is taken by something that is
        // not a file.
        if (damage == u"folder in its place")
            QVERIFY(QDir().mkpath(storePath()));
        // Built only after the damage is in place, so the controller meets it as start-up would;
        // notices() and window() dereference store and backups, so open() must come before them.
        store = std::make_unique<PersistenceController>(false, environment);
        backups = std::make_unique<BackupManager>(*store, environment, DayClock());
    }

    // The session always has an X11 DISPLAY; with wayland set it also has WAYLAND_DISPLAY, which
    // gallery() passes to get a sixth label.
    StartupNotices notices(bool wayland = false) const
    {
        QProcessEnvironment session;
        session.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
        if (wayland)
            session.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
        return StartupNotices::due(*store, *backups, session, defaults);
    }

    // Writes straight into the store's main context; gallery() calls this before window(), so the
    // window opens already in that language and theme.
    void setLook(const QString &language, const QString &theme)
    {
        const auto settings = AppSettings::fetchOrCreate(store->mainContext());
        settings->setLanguageRaw(language);
        settings->setThemeRaw(theme);
    }

    // Each hook appends to calls only when calls is given, "read" for one and "quit" for the
    // other; the window is presented before it is returned.
    std::unique_ptr<StartupNoticeWindow> window(const StartupNotices &notices,
                                                QStringList *calls = nullptr)
    {
        auto window = std::make_unique<StartupNoticeWindow>(
            StartupNoticeWindow::Services{store->mainContext(), theme, translations, policy,
                                          workspace},
            notices,
            StartupNoticeWindow::Hooks{[calls] {
                                           if (calls)
                                               *calls << QStringLiteral("read");
                                       },
                                       [calls] {
                                           if (calls)
                                               *calls << QStringLiteral("quit");
                                       }});
        window->present();
        return window;
    }
};

// Looks the button up by object name, such as "startup_notice.continue"; a missing name gives
// null, which gallery() checks.
ButtonBase *button(const StartupNoticeWindow &window, const QString &name)
{
    return window.window()->findChild<ButtonBase *>(u"startup_notice." + name);
}

} // namespace

class tst_StartupNotices : public QObject {
    Q_OBJECT

private slots:
    // Set once, before any window of the run is built.
    void initTestCase() { Motion::setReduceMotion(true); }

    void theStoreNoticeSaysWhatFailedAndWhere_data();
    void theStoreNoticeSaysWhatFailedAndWhere();
    void theWindowGoesOnHoweverItCloses_data();
    void theWindowGoesOnHoweverItCloses();
    void gallery_data();
    void gallery();
};

void tst_StartupNotices::theStoreNoticeSaysWhatFailedAndWhere_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("backups");
    // Empty for the good store, which has no notice, and for the row with no backups.
    QTest::addColumn<QString>("newest"); // empty: none is named
    const QStringList two{"2026-03-04.json", "2026-03-05.json", "notes.txt"};
    QTest::newRow("a good store") << "none" << two << "";
    QTest::newRow("a damaged file") << "damaged file" << two << "2026-03-05.json";
    QTest::newRow("a folder in its place, no backups yet")
        << "folder in its place" << QStringList{} << "";
    QTest::newRow("a read-only file") << "read-only file" << two << "2026-03-05.json";
}

void tst_StartupNotices::theStoreNoticeSaysWhatFailedAndWhere()
{
    QFETCH(QString, damage);
    QFETCH(QStringList, backups);
    QFETCH(QString, newest);
    Desk desk;
    desk.open(damage, backups);
    QVERIFY(desk.translations.load(QStringLiteral("en")));
    const StartupNotices notices = desk.notices();
    // A notice is due for every damage except "none"; the good store's row ends here.
    QCOMPARE(notices.isEmpty(), damage == u"none");
    if (notices.isEmpty())
        return;

    const QList<NoticeView::Topic> topics = notices.topics();
    QCOMPARE(topics.size(), 1);
    QCOMPARE(topics[0].title, QStringLiteral("Halvex could not open its store"));
    const QString text = topics[0].paragraphs.join(u'\n');
    // The file and the error, that nothing is kept, where to look.
    QVERIFY2(text.contains(desk.storePath()), qPrintable(text));
    // For a read-only file the text only has to say "read-only"; for the other damages it must
    // quote the store's own failure detail, which exists only when opening failed.
    if (damage == u"read-only file")
        QVERIFY2(text.contains(u"read-only"), qPrintable(text));
    else
        QVERIFY2(text.contains(desk.store->openFailure()->detail), qPrintable(text));
    QVERIFY2(text.contains(u"nothing you set up"), qPrintable(text));
    // The folder ends a clause and the backups folder ends the sentence, so both must appear with
    // that punctuation right after them.
    QVERIFY2(text.contains(desk.folder() + u',') && text.contains(desk.backupsFolder() + u'.'),
             qPrintable(text));
    // ".json" may appear only when a newest backup is expected: "notes.txt" never counts, and
    // "2026-03-05.json" beats "2026-03-04.json".
    QCOMPARE(text.contains(u".json"), !newest.isEmpty());
    if (!newest.isEmpty())
        QVERIFY2(text.contains(QStringLiteral("The newest backup is %1.").arg(newest)),
                 qPrintable(text));
    QCOMPARE(notices.continueTitle(), QStringLiteral("Continue without saving"));
}

void tst_StartupNotices::theWindowGoesOnHoweverItCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("going on") << "continue" << QStringList{"read"};
    QTest::newRow("the close button") << "close" << QStringList{"read"};
    QTest::newRow("Esc") << "escape" << QStringList{"read"};
    // Quitting first, so that whoever hears of the read does not go on.
    QTest::newRow("quitting") << "quit" << QStringList{"quit", "read"};
    // The focused button answers to Return and keypad Enter, as to Space.
    QTest::newRow("Return on going on") << "Return continue" << QStringList{"read"};
    // Keypad Enter is sent with KeypadModifier, so the button has to take it as well as plain
    // Return.
    QTest::newRow("keypad Enter on quitting") << "Enter quit" << QStringList{"quit", "read"};
}

void tst_StartupNotices::theWindowGoesOnHoweverItCloses()
{
    QFETCH(QString, how);
    Desk desk;
    desk.open(QStringLiteral("damaged file"));
    QStringList calls;
    const auto window = desk.window(desk.notices(), &calls);
    QVERIFY(window->window()->isVisible());
    // One hold on the activation policy while the window is shown; every way of closing has to
    // give it back, down to 0.
    QCOMPARE(desk.policy.refCount(), 1);
    // It opens on going on, not on the first button in the row.
    QCOMPARE(window->window()->focusWidget(), button(*window, QStringLiteral("continue")));

    // Showing the folder leaves the window open.
    button(*window, QStringLiteral("show_folder"))->click();
    // The folder is opened as a local file URL through the workspace and is the only URL opened.
    QCOMPARE(desk.workspace.openedUrls, QList<QUrl>{QUrl::fromLocalFile(desk.folder())});
    QVERIFY(calls.isEmpty() && window->window()->isVisible());

    // "close" and "escape" close the window directly; a two-word value such as "Enter quit"
    // focuses the "quit" button and sends the key; any other value names a button to click.
    if (how == u"close")
        QVERIFY(window->window()->close());
    else if (how == u"escape")
        QTest::keyClick(window->window(), Qt::Key_Escape);
    else if (const QStringList keyOn = how.split(u' '); keyOn.size() == 2) {
        QWidget *focused = button(*window, keyOn.last());
        focused->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focused, keyOn.first() == u"Enter" ? Qt::Key_Enter : Qt::Key_Return,
                        keyOn.first() == u"Enter" ? Qt::KeypadModifier : Qt::NoModifier);
    } else
        button(*window, how)->click();
    // QTEST reads the expected list from the row's "calls" column, so order counts: "quit" before
    // "read".
    QTEST(calls, "calls");
    QCOMPARE(desk.policy.refCount(), 0);
    // Null once the window has closed, whichever way it closed.
    QVERIFY(!window->window());
}

void tst_StartupNotices::gallery_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("theme");
    // Three languages by two themes give six rows named like "de-dark".
    for (const char *language : {"en", "de", "ja"}) {
        for (const char *theme : {"light", "dark"})
            QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(language, theme)))
                << QString::fromLatin1(language) << QString::fromLatin1(theme);
    }
}

void tst_StartupNotices::gallery()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    Desk desk;
    // One backup, so the store notice names a newest backup.
    desk.open(QStringLiteral("damaged file"), {QStringLiteral("2026-03-05.json")});
    desk.setLook(language, theme);
    // With the Wayland session the window carries a second topic, which is why six labels are
    // expected below.
    const auto window = desk.window(desk.notices(true));
    QWidget *shown = window->window();
    const QImage image = testing::render(shown);
    QVERIFY(!testing::screenshots::save(image, u"startup-notices-" + language + u'-' + theme)
                 .isEmpty());

    const ThemeColor &background = Color::background();
    // Pixel (2, 2) lies in the window's corner, clear of text, so it shows the theme's background.
    QCOMPARE_COLOR(image.pixelColor(2, 2),
                   theme == u"dark" ? background.dark() : background.light());
    // In the stored language, every line whole inside the window.
    const auto *title = shown->findChild<KitLabel *>(QStringLiteral("startup_notice.store.title"));
    QVERIFY(title);
    // Only the "en" row shows the English title; "de" and "ja" must show a translation.
    QCOMPARE(title->text() == u"Halvex could not open its store", language == u"en");
    const QList<KitLabel *> labels = shown->findChildren<KitLabel *>();
    QCOMPARE(labels.size(), 6); // two titles, the store's three lines, Wayland's one
    for (const KitLabel *label : labels) {
        const QRect box(label->mapTo(shown, QPoint()), label->size());
        // Each label has to lie wholly inside the window and be at least as tall as its wrapped
        // text needs at its present width.
        QVERIFY2(shown->rect().contains(box), qPrintable(label->text()));
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(label->text()));
    }
    for (const QString name : {"show_folder", "quit", "continue"}) {
        const ButtonBase *action = button(*window, name);
        QVERIFY(action);
        QVERIFY(shown->rect().contains(QRect(action->mapTo(shown, QPoint()), action->size())));
        // Whole, not cut short with an ellipsis.
        QVERIFY2(action->width() >= action->sizeHint().width(), qPrintable(action->text()));
    }
}

QTEST_MAIN(tst_StartupNotices)
#include "tst_StartupNotices.moc"
