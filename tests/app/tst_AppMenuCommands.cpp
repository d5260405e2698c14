/*
 * Checks two things about the application menu commands: their text follows whichever translation
 * is loaded, and windows flagged with the keys-answer-nothing property get no help action, so F1
 * opens nothing there.
 */
#include <QAction>
#include <QTest>
#include <QWidget>

#include "app/AppMenuCommands.h"
#include "ui/TranslationLoader.h"

using halvex::AppMenuCommands;

class tst_AppMenuCommands : public QObject {
    Q_OBJECT
private slots:
    void theCommandsFollowTheLanguage()
    {
        halvex::TranslationLoader translations;
        // An empty callback is enough here, because only the action texts are compared.
        AppMenuCommands commands({});
        commands.install();
        QVERIFY(translations.load("tr"));
        QCOMPARE(commands.aboutAction()->text(), "Halvex Hakkında");
        QVERIFY(translations.load("en"));
        QCOMPARE(commands.helpAction()->text(), "Halvex Help");
    }

    void aWindowWhoseKeysAnswerNothingGetsNoCommand_data()
    {
        QTest::addColumn<bool>("inert");
        QTest::newRow("ordinary window") << false;
        QTest::newRow("keys answer nothing") << true;
    }
    void aWindowWhoseKeysAnswerNothingGetsNoCommand()
    {
        QFETCH(bool, inert);
        int opened = 0;
        AppMenuCommands commands([&] { ++opened; });
        commands.install();
        QWidget window;
        window.setProperty(AppMenuCommands::keysAnswerNothingProperty, inert);
        window.show();
        // The key click is sent only after the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.actions().contains(commands.helpAction()), !inert);
        QTest::keyClick(&window, Qt::Key_F1);
        // The open callback must run once on an ordinary window and never on an inert one.
        QCOMPARE(opened, inert ? 0 : 1);
    }
};

QTEST_MAIN(tst_AppMenuCommands)

#include "tst_AppMenuCommands.moc"
