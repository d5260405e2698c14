#include <system_error>

#include <sys/stat.h>

#include <QTest>
#include <QUrl>

#include "DesktopFiles.h"
#include "StandInPrograms.h"
#include "platform/DesktopApplicationLauncher.h"
#include "platform/DesktopSettings.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/DetachedProcess.h"
#include "platform/PrivateFiles.h"

using platform::DetachedProcess;

namespace {

// Every way the application starts a program for the user.
enum class Way { link, folder, application, settingsPanel };

} // namespace

// Lets QTest columns and QFETCH carry Way values.
Q_DECLARE_METATYPE(Way)

class tst_DetachedProcess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startedProgramsGetTheUsersUmask_data();
    void startedProgramsGetTheUsersUmask();
    void failuresAreReported_data();
    void failuresAreReported();

private:
    testing::StandInPrograms m_programs;
};

void tst_DetachedProcess::initTestCase()
{
    QVERIFY(m_programs.isValid());
    // An unusual umask of the user's, which our own 077 then replaces: a
    // child that merely inherited ours would say 0077.
    ::umask(027);
    platform::keepNewFilesPrivate();
    // umask returns the previous mask, so 077 here proves keepNewFilesPrivate installed it;
    // setting 077 again leaves it as it was.
    QCOMPARE(::umask(077), mode_t(077));

    // Stand-ins for the desktop's opener, a settings panel and an
    // application, alone on a PATH of the test's own.
    for (const QString name : {"xdg-open", "gnome-session-properties", "halvex-stand-in"})
        QVERIFY(m_programs.writeStandIn(name));
    // The settings row expects gnome-session-properties to start, so the desktop is named GNOME
    // for DesktopSettings to choose from.
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
}

void tst_DetachedProcess::startedProgramsGetTheUsersUmask_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("standIn");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("a link") << Way::link << "xdg-open"
                            << QStringList{"https://example.org/help?from=about"};
    QTest::newRow("a folder") << Way::folder << "xdg-open"
                              << QStringList{m_programs.filePath("Halvex backups")};
    QTest::newRow("an application")
        << Way::application << "halvex-stand-in" << QStringList{"--new-window"};
    QTest::newRow("the desktop's settings")
        << Way::settingsPanel << "gnome-session-properties" << QStringList{};
}

void tst_DetachedProcess::startedProgramsGetTheUsersUmask()
{
    QFETCH(Way, way);
    QFETCH(QString, standIn);
    QFETCH(QStringList, arguments);
    m_programs.forget(standIn);

    switch (way) {
    case Way::link:
        QVERIFY(platform::DesktopUrlOpener().open(QUrl(arguments.value(0))));
        break;
    case Way::folder:
        QVERIFY(platform::DesktopUrlOpener().open(QUrl::fromLocalFile(arguments.value(0))));
        break;
    case Way::application: {
        // The desktop file goes into a folder of the test's own, which is indexed and then
        // launched by its full path.
        const QString apps = m_programs.filePath(QStringLiteral("applications"));
        QVERIFY(writeDesktopFile(apps, "stand-in.desktop",
                                 "Type=Application\nExec=halvex-stand-in --new-window %U\n"));
        const platform::DesktopEntryIndex index({apps});
        platform::DesktopApplicationLauncher launcher(index);
        QVERIFY(launcher.openApplication(apps + u"/stand-in.desktop", {}));
        break;
    }
    case Way::settingsPanel:
        QVERIFY(
            platform::DesktopSettings().open(platform::DesktopSettingsPage::startupApplications));
        break;
    }
    // The program runs detached and reports later; "end" marks its report as complete, and the
    // wait is up to 30 s.
    QTRY_VERIFY_WITH_TIMEOUT(m_programs.said(standIn).endsWith(QStringLiteral("end")), 30000);
    // "0027" comes first: the umask set in initTestCase, not the process's own 077.
    QCOMPARE(m_programs.said(standIn), QStringList{"0027"} + arguments + QStringList{"end"});
}

void tst_DetachedProcess::failuresAreReported_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("body"); // empty: not installed
    QTest::addColumn<QString>("reason");  // what the error must tell
    // An empty body writes nothing, so the program is absent; the error must at least name it.
    QTest::newRow("not installed") << "halvex-missing" << QByteArray() << "halvex-missing";
    // A file with neither a #! line nor a binary header makes exec fail with ENOEXEC. The expected
    // text is built from std::generic_category, so it matches the platform's own wording.
    QTest::newRow("not a program")
        << "halvex-garbage" << QByteArray("no program here\n")
        << QString::fromStdString(std::generic_category().message(ENOEXEC));
    // The script exists, but exec reports ENOENT because its interpreter does not.
    QTest::newRow("its interpreter is missing")
        << "halvex-orphan" << QByteArray("#!/nonexistent/halvex-shell\n")
        << QString::fromStdString(std::generic_category().message(ENOENT));
}

void tst_DetachedProcess::failuresAreReported()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);
    if (!body.isEmpty())
        QVERIFY(m_programs.write(program, body));
    const auto started = DetachedProcess::start(program, {});
    QVERIFY(!started);
    QVERIFY2(started.error().contains(reason), qPrintable(started.error()));
}

QTEST_GUILESS_MAIN(tst_DetachedProcess)
#include "tst_DetachedProcess.moc"
