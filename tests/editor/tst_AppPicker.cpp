/*
 * Exercises AppPicker, the list of an application streak's bundle identifiers, and
 * ApplicationChooser, the modal list it opens to add to them, against the desktop files of an
 * InstalledAppsFixture. rows() reads each picker row back through its children's object names, so
 * tests compare what is shown rather than internal state. The chooser runs modally, so a
 * ChooserAnswer must be armed before the click that opens it: its zero-delay timer then fires
 * inside the modal loop and answers from there. The tests cover listing, filtering, leaving out
 * browsers, name fallbacks, appending, removal, a host's modal presenter and binding to a stored
 * streak.
 */
#include <functional>
#include <tuple>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "EditorFixture.h"
#include "editor/AppPicker.h"
#include "editor/ApplicationChooser.h"
#include "ui/Environment.h"
#include "ui/KitLabel.h"
#include "ui/Motion.h"
#include "ui/PrimaryButton.h"
#include "ui/SecondaryButton.h"
#include "ui/Symbol.h"
#include "ui/TranslationLoader.h"

using namespace halvex;

namespace {

// A row as shown, compared whole through the defaulted ==, so tests can state every row in one
// list.
struct RowView {
    QString name;
    QString identifier;
    QString icon;      // "file" for the application's own icon, else the symbol's name
    QString note = {}; // what it says under them
    friend bool operator==(const RowView &, const RowView &) = default;
};

// Rows come in findChildren order. A row whose icon is a QLabel reads "file", otherwise the
// SymbolView's name, otherwise empty. The note counts only while it is visible to the picker, so a
// hidden note reads as empty.
QList<RowView> rows(const AppPicker &picker)
{
    QList<RowView> shown;
    for (QWidget *row : picker.findChildren<QWidget *>("streakEditor.apps.row")) {
        const auto *symbol = row->findChild<SymbolView *>();
        const bool file = row->findChild<QLabel *>("streakEditor.apps.icon") != nullptr;
        const auto *note = row->findChild<KitLabel *>("streakEditor.apps.browserNote");
        shown << RowView{row->findChild<KitLabel *>("streakEditor.apps.name")->text(),
                         row->findChild<KitLabel *>("streakEditor.apps.identifier")->text(),
                         file     ? QStringLiteral("file")
                         : symbol ? symbol->name()
                                  : QString(),
                         note && note->isVisibleTo(&picker) ? note->text() : QString()};
    }
    return shown;
}

// Answers the chooser from inside its modal run: selects the applications
// of those names and confirms, or cancels. Counts the choosers it met, and
// first clicks each of `buttons` through its window, as the pointer does.
struct ChooserAnswer {
    QStringList names;
    bool confirm = true;
    int opened = 0;
    QList<QPushButton *> buttons = {};

    // The zero-delay timer does not run until an event loop turns, and the first one to turn is
    // the chooser's modal run. If no modal widget is active at that moment, as when a presenter
    // has deferred the chooser, it returns without counting.
    void arm()
    {
        QTimer::singleShot(0, qApp, [this] {
            auto *chooser = qobject_cast<ApplicationChooser *>(QApplication::activeModalWidget());
            if (!chooser)
                return;
            ++opened;
            // Clicks go through each button's window handle, so Qt's modal blocking applies to
            // them as it does to real pointer input.
            for (QPushButton *button : std::as_const(buttons))
                QTest::mouseClick(button->window()->windowHandle(), Qt::LeftButton, {},
                                  button->mapTo(button->window(), button->rect().center()));
            QListWidget *list = chooser->list();
            // Sets the selection state of every item, so any item whose name is not in names ends
            // up unselected.
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setSelected(names.contains(list->item(i)->text()));
            if (confirm)
                chooser->findChild<PrimaryButton *>("streakEditor.apps.chooser.confirm")->click();
            else
                chooser->findChild<SecondaryButton *>("streakEditor.apps.chooser.cancel")->click();
        });
    }
};

void clickChoose(AppPicker &picker)
{
    QTest::mouseClick(picker.findChild<SecondaryButton *>("streakEditor.apps.choose"),
                      Qt::LeftButton);
}

} // namespace

class tst_AppPicker : public QObject {
    Q_OBJECT

    TranslationLoader m_translations;

private slots:
    // Reduced motion avoids animations, and the English translations make the texts compared below
    // English.
    void initTestCase()
    {
        Motion::setReduceMotion(true);
        QVERIFY(m_translations.load("en"));
    }

    void chooserListsInstalledApplications()
    {
        editortest::InstalledAppsFixture apps;
        InstalledApplications installed(apps.index());
        ApplicationChooser chooser(installed);
        // Skips hidden items (those filtered out) and pairs each item's name with its tooltip,
        // which holds the identifier.
        const auto shown = [&] {
            QStringList items;
            for (int i = 0; i < chooser.list()->count(); ++i) {
                const QListWidgetItem *item = chooser.list()->item(i);
                if (!item->isHidden())
                    items << item->text() + u'=' + item->toolTip();
            }
            return items;
        };
        // By name, as the rest of the program knows them; not the NoDisplay
        // helper, nor Firefox.
        QCOMPARE(shown(), (QStringList{"mail=org.example.Mail", "Text Editor=org.gnome.TextEditor",
                                       "Visual Editor=code"}));
        auto *confirm = chooser.findChild<PrimaryButton *>("streakEditor.apps.chooser.confirm");
        // With nothing selected the confirm button stays disabled.
        QVERIFY(!confirm->isEnabled());

        chooser.list()->item(0)->setSelected(true);
        chooser.list()->item(1)->setSelected(true);
        QVERIFY(confirm->isEnabled());
        QCOMPARE(chooser.chosenIdentifiers(),
                 (QStringList{"org.example.Mail", "org.gnome.TextEditor"}));
        // What the search hides is no longer chosen.
        chooser.setFilter("EDIT");
        QCOMPARE(shown(), (QStringList{"Text Editor=org.gnome.TextEditor", "Visual Editor=code"}));
        QCOMPARE(chooser.chosenIdentifiers(), QStringList{"org.gnome.TextEditor"});

        // displayName answers for installed applications, including the helper that the list
        // hides, and gives an empty string for unknown or empty identifiers.
        QCOMPARE(installed.displayName("org.mozilla.firefox"), "Firefox ESR");
        QCOMPARE(installed.displayName("helper"), "Settings Helper");
        QCOMPARE(installed.displayName("com.example.Gone"), QString());
        QCOMPARE(installed.displayName(QString()), QString());
    }

    // The browsers whose pages Halvex reads are never offered: an application
    // streak would never block them. When one is installed a line says so,
    // also to a screen reader on the list.
    void chooserLeavesOutTheBrowsers_data()
    {
        QTest::addColumn<QStringList>("install"); // desktop-file id=name; no name: removed
        QTest::addColumn<QString>("listed");      // then the line, when shown
        const QString line =
            "|Web browsers are not listed: their pages are guarded by site streaks.";
        // The fixture already installs Firefox ESR; this row adds Chromium and Brave, and none of
        // the three is expected in the list. Expected text after "|" is the explanatory line, so
        // the "|" marks where the list ends and the line begins.
        QTest::newRow("Firefox ESR, Chromium and Brave")
            << QStringList{"chromium=Chromium Web Browser", "brave-browser=Brave"}
            << QString("mail, Text Editor, Visual Editor" + line);
        // Removing the fixture's only browser leaves nothing to explain, so no line is expected.
        QTest::newRow("no browser")
            << QStringList{"firefox-esr"} << QString("mail, Text Editor, Visual Editor");
        QTest::newRow("a browser whose pages are not read")
            << QStringList{"firefox-esr", "org.gnome.Epiphany=Web"}
            << QString("mail, Text Editor, Visual Editor, Web");
    }
    void chooserLeavesOutTheBrowsers()
    {
        QFETCH(QStringList, install);
        editortest::InstalledAppsFixture apps;
        // An entry with no "=" deletes that desktop file from the fixture; one with "=" writes a
        // minimal desktop file using that name.
        for (const QString &entry : std::as_const(install)) {
            const QString id = entry.section(u'=', 0, 0);
            if (!entry.contains(u'='))
                QVERIFY(QFile::remove(apps.folder() + u'/' + id + u".desktop"));
            else
                apps.write(id, "Name=" + entry.section(u'=', 1).toUtf8() + "\nExec=x\n");
        }
        InstalledApplications installed(apps.index());
        ApplicationChooser chooser(installed);
        chooser.show();
        QStringList listed;
        for (int i = 0; i < chooser.list()->count(); ++i)
            listed << chooser.list()->item(i)->text();
        auto *line = chooser.findChild<KitLabel *>("streakEditor.apps.chooser.browsers");
        // told stays empty when the line is missing or hidden; mid(1) below drops the "|", so the
        // list's description must then be empty too.
        const QString told = line && line->isVisible() ? u'|' + line->text() : QString();
        QTEST(QString(listed.join(", ") + told), "listed");
        QCOMPARE(chooser.list()->accessibleDescription(), told.mid(1));
    }

    // A row names an application that has gone by what is still known of
    // it, never by its bare identifier where a name can be had.
    void namesEvenWhenGone_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("name");
        // Expected names range from an installed name, through a known browser name, to one made
        // from the identifier's last part; input with nothing readable in it comes back unchanged.
        const QList<std::tuple<const char *, const char *, const char *>> names{
            {"installed", "org.mozilla.firefox", "Firefox ESR"},
            {"installed, not listed", "helper", "Settings Helper"},
            {"gone catalogue browser", "com.google.Chrome", "Chrome"},
            {"gone, reverse domain", "org.example.ImageViewer", "Image Viewer"},
            {"gone, desktop-file id", "my_tool-nightly", "My Tool Nightly"},
            {"nothing readable", "...", "..."},
            {"empty", "", ""},
        };
        for (const auto &[tag, identifier, name] : names)
            QTest::newRow(tag) << QString(identifier) << QString(name);
    }
    void namesEvenWhenGone()
    {
        QFETCH(QString, identifier);
        editortest::InstalledAppsFixture apps;
        QTEST(InstalledApplications(apps.index()).nameOf(identifier), "name");
    }

    void choosingAppends_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("picked");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("expected");
        // Firefox is not there to be picked.
        QTest::newRow("three, one listed")
            << QStringList{"org.gnome.TextEditor"}
            << QStringList{"Text Editor", "mail", "Firefox ESR"} << true
            << QStringList{"org.gnome.TextEditor", "org.example.Mail"};
        QTest::newRow("only listed ones")
            << QStringList{"code"} << QStringList{"Visual Editor"} << true << QStringList{"code"};
        // Cancelling leaves the list untouched.
        QTest::newRow("cancelled")
            << QStringList{} << QStringList{"mail"} << false << QStringList{};
    }
    void choosingAppends()
    {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, picked);
        QFETCH(bool, confirm);
        QFETCH(QStringList, expected);
        editortest::InstalledAppsFixture apps;
        QWidget owner;
        auto *layout = new QVBoxLayout(&owner);
        // Adding them to the layout makes the picker and beside children of owner, so owner
        // deletes them.
        auto &picker = *new AppPicker(apps.index(), listed);
        auto *beside = new QPushButton(QStringLiteral("Beside"));
        layout->addWidget(&picker);
        layout->addWidget(beside);
        owner.show();
        // Another window of the application, as a friction panel coming up
        // meanwhile: the chooser blocks only the window it was opened from.
        QPushButton panel(QStringLiteral("Step back"));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QSignalSpy besideClicked(beside, &QPushButton::clicked);
        QSignalSpy panelClicked(&panel, &QPushButton::clicked);
        QSignalSpy edited(&picker, &AppPicker::bundleIdentifiersEdited);
        // beside shares the window the chooser blocks, while panel is a separate window, so only
        // panel's click should land.
        ChooserAnswer answer{picked, confirm, 0, {beside, &panel}};
        answer.arm();
        clickChoose(picker);
        // The click returns only after the modal run has ended, so the answer has already been
        // counted.
        QCOMPARE(answer.opened, 1);
        QCOMPARE(besideClicked.count(), 0);
        QCOMPARE(panelClicked.count(), 1);
        QCOMPARE(picker.bundleIdentifiers(), expected);
        // The signal fires only on a real change; "cancelled" and "only listed ones" leave the
        // list as it was and expect no signal.
        QCOMPARE(edited.count(), expected == listed ? 0 : 1);
        if (!edited.isEmpty())
            QCOMPARE(edited.at(0).at(0).toStringList(), expected);
        QCOMPARE(rows(picker).size(), expected.size());
    }

    void rowsAndRemoving()
    {
        editortest::InstalledAppsFixture apps;
        // Lists com.example.Gone twice to check that removal takes away every copy.
        AppPicker picker(apps.index(),
                         {"org.gnome.TextEditor", "helper", "com.example.Gone",
                          "org.mozilla.firefox", "com.example.Gone", "com.google.Chrome"});
        picker.show();
        // Browsers listed before the chooser left them out say what they are.
        const QString never = "Never blocked as an app: a site streak guards a browser's pages.";
        // Only the Text Editor row shows its file icon; the others, whether installed, gone or
        // browsers, show the "app" symbol. A gone identifier's name is built from the identifier
        // itself.
        QCOMPARE(rows(picker), (QList<RowView>{{"Text Editor", "org.gnome.TextEditor", "file"},
                                               {"Settings Helper", "helper", "app"},
                                               {"Gone", "com.example.Gone", "app"},
                                               {"Firefox ESR", "org.mozilla.firefox", "app", never},
                                               {"Gone", "com.example.Gone", "app"},
                                               {"Chrome", "com.google.Chrome", "app", never}}));

        QSignalSpy edited(&picker, &AppPicker::bundleIdentifiersEdited);
        const auto removeButtons =
            picker.findChildren<QAbstractButton *>("streakEditor.apps.remove");
        // Index 2 is the first of the two com.example.Gone rows.
        QCOMPARE(removeButtons.at(2)->accessibleName(), "Remove");
        QTest::mouseClick(removeButtons.at(2), Qt::LeftButton);
        // Every copy goes, the others keep their order.
        const QStringList left{"org.gnome.TextEditor", "helper", "org.mozilla.firefox",
                               "com.google.Chrome"};
        QCOMPARE(picker.bundleIdentifiers(), left);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.at(0).at(0).toStringList(), left);
        QCOMPARE(rows(picker).size(), 4);
    }

    void hostPresenterRunsTheChooser()
    {
        editortest::InstalledAppsFixture apps;
        QWidget host;
        auto *picker = new AppPicker(apps.index(), {}, &host);
        int presented = 0;
        std::function<void()> operation;
        // The presenter stores the operation instead of running it, so choosing does not open the
        // chooser yet.
        Environment::setModalPanelPresenter(&host, [&](std::function<void()> run) {
            ++presented;
            operation = std::move(run);
        });
        host.show();
        ChooserAnswer none;
        none.arm();
        clickChoose(*picker);
        QCOMPARE(presented, 1);
        // Lets the armed timer fire; with no modal chooser open it counts nothing.
        QCoreApplication::processEvents();
        QCOMPARE(none.opened, 0);
        QVERIFY(host.findChildren<ApplicationChooser *>().isEmpty());

        // The operation handed over is the chooser itself.
        ChooserAnswer answer{{"mail"}, true};
        answer.arm();
        // Running the stored operation opens the chooser modally, and the newly armed answer fires
        // inside that run.
        operation();
        QCOMPARE(answer.opened, 1);
        QCOMPARE(picker->bundleIdentifiers(), QStringList{"org.example.Mail"});
    }

    void boundToStoredStreak()
    {
        editortest::InstalledAppsFixture apps;
        editortest::EngineFixture f;
        AppPicker picker(apps.index());
        // The fixture's streak starts with "code".
        picker.bindTo(f.engine, f.streak);
        QCOMPARE(picker.bundleIdentifiers(), QStringList{"code"});
        // "code" is already present, so only Mail is appended; the stored streak's list follows
        // the edit, and the context reports no pending changes.
        picker.append({"org.example.Mail", "code"});
        QCOMPARE(f.streak->bundleIdentifiers(), (QStringList{"code", "org.example.Mail"}));
        QVERIFY(!f.context().hasChanges());
        // A change made through the engine flows back into the picker's rows.
        f.engine.bundleIdentifiersBindingSet(f.streak, {"org.gnome.TextEditor"});
        QCOMPARE(rows(picker).value(0).name, "Text Editor");
    }
};

// QTEST_MAIN creates a QApplication, which the widgets and modal dialogs need.
QTEST_MAIN(tst_AppPicker)
#include "tst_AppPicker.moc"
