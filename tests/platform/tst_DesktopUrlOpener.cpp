// On X11, where Qt's own opener would start a browser if it were asked.
#include <sys/stat.h>

#include <QTest>

#include "StandInPrograms.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/PrivateFiles.h"

class tst_DesktopUrlOpener : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void opensThroughTheDesktopsOpenerAlone_data();
    void opensThroughTheDesktopsOpenerAlone();

private:
    testing::StandInPrograms m_programs;
};

void tst_DesktopUrlOpener::initTestCase()
{
    QVERIFY(m_programs.isValid());
    // An unusual umask of the user's, which our own 077 then replaces.
    ::umask(027);
    platform::keepNewFilesPrivate();
    // A browser that Qt's opener would start, beside the openers each row
    // installs.
    QVERIFY(m_programs.writeStandIn(QStringLiteral("browser")));
    qputenv("BROWSER", "browser");
}

// Where xdg-open is installed, tst_DetachedProcess opens a link and a folder
// through it; these are the other ways.
void tst_DesktopUrlOpener::opensThroughTheDesktopsOpenerAlone_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QUrl>("url");
    // The program started and what it was given; empty when none is.
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<QString>("reason"); // what the failure tells; empty: opened
    const QUrl link(QStringLiteral("https://example.org/help?from=about#tip"));
    QTest::newRow("gio where xdg-open is missing")
        << QStringList{"gio"} << link << QStringList{"gio", "open", link.toString()} << QString();
    QTest::newRow("neither: nothing opens it")
        << QStringList{} << link << QStringList{} << "neither xdg-open nor gio is installed";
    QTest::newRow("an invalid address") << QStringList{"xdg-open", "gio"} << QUrl("https://[::1")
                                        << QStringList{} << "Not a valid address";
}

void tst_DesktopUrlOpener::opensThroughTheDesktopsOpenerAlone()
{
    QFETCH(QStringList, installed);
    QFETCH(QUrl, url);
    QFETCH(QStringList, started);
    QFETCH(QString, reason);
    for (const QString opener : {"xdg-open", "gio"}) {
        m_programs.remove(opener);
        if (installed.contains(opener))
            QVERIFY(m_programs.writeStandIn(opener));
    }

    const auto opened = platform::DesktopUrlOpener().open(url);
    if (!reason.isEmpty()) {
        QVERIFY(!opened);
        QVERIFY2(opened.error().contains(reason), qPrintable(opened.error()));
        // Nor was the browser started some other way.
        QVERIFY(m_programs.said(QStringLiteral("browser")).isEmpty());
        return;
    }
    QVERIFY2(opened, qPrintable(opened.error()));
    const QString program = started.takeFirst();
    QTRY_VERIFY_WITH_TIMEOUT(m_programs.said(program).endsWith(QStringLiteral("end")), 30000);
    // With the user's umask, not ours.
    QCOMPARE(m_programs.said(program), QStringList{"0027"} + started + QStringList{"end"});
}

QTEST_MAIN(tst_DesktopUrlOpener)
#include "tst_DesktopUrlOpener.moc"
