/*
 * Tests the XDG autostart entry that launch at login writes into a temporary autostart folder. It
 * checks how an argument list is quoted into an Exec value and parsed back, what registering and
 * unregistering leave on disk, and which status each kind of existing entry gives. It also checks
 * how failures carry their case, and how followThisExecutable points an entry at the running build
 * while leaving the user's own commands and linked files alone. Each test function and data row
 * gets a fresh temporary directory from init. The AutostartBackend built on an entry must agree
 * with that entry's status.
 */
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "DesktopFiles.h"
#include "kit/AutostartBackend.h"
#include "platform/DesktopEntry.h"
#include "platform/XdgAutostartEntry.h"

using platform::LoginItemError;
using platform::LoginItemStatus;
using platform::XdgAutostartEntry;

// Lets QTest data columns and QFETCH carry LoginItemStatus values.
Q_DECLARE_METATYPE(LoginItemStatus)

namespace {

// Gives an empty array when the file cannot be opened, so a path with nothing at it compares equal
// before and after a step that must not create it.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Nothing at the path, not even a link.
bool isGone(const QString &path)
{
    // QFileInfo::exists follows links and is false for a link whose target is missing, so the link
    // check is what catches a dangling link left behind.
    const QFileInfo info(path);
    return !info.exists() && !info.isSymLink();
}

} // namespace

// Runs XdgAutostartEntry against the real filesystem; each data-driven slot takes its rows from
// the matching _data slot.
class tst_XdgAutostartEntry : public QObject {
    Q_OBJECT
private slots:
    void init();
    void quotesExecAsTheDesktopReadsIt_data();
    void quotesExecAsTheDesktopReadsIt();
    void registeringWritesAValidEntryAndUnregisteringRemovesIt();
    void statusOfWhatIsOnDisk_data();
    void statusOfWhatIsOnDisk();
    void failuresCarryTheirCase_data();
    void failuresCarryTheirCase();
    void followsTheRunningExecutable_data();
    void followsTheRunningExecutable();

private:
    // Only the executable varies between tests; the fixed id gives the file name
    // com.example.app.desktop inside m_folder.
    XdgAutostartEntry entry(const QString &executable) const
    {
        return XdgAutostartEntry(
            {m_folder, QStringLiteral("com.example.app"), QStringLiteral("Example"), executable});
    }

    // Replaced in init before every test function and data row, so no files carry over between
    // them.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The autostart folder under the temporary directory; init only names it and does not create
    // it.
    QString m_folder;
};

void tst_XdgAutostartEntry::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("config/autostart"));
}

void tst_XdgAutostartEntry::quotesExecAsTheDesktopReadsIt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QStringList{"/usr/bin/halvex", "--launched-at-login"}
                           << "/usr/bin/halvex --launched-at-login";
    // A space would split the argument in Exec, so the whole argument is wrapped in double quotes.
    QTest::newRow("space") << QStringList{"/opt/My Apps/halvex"} << "\"/opt/My Apps/halvex\"";
    // Inside quotes, Exec quoting puts a backslash before the double quote, backtick, dollar sign
    // and backslash, and the string escape then doubles every backslash: the quote ends up behind
    // two backslashes in the file text and the lone backslash becomes four.
    QTest::newRow("escaped inside quotes") << QStringList{"/opt/a\"b`c$d\\e f/halvex"}
                                           << "\"/opt/a\\\\\"b\\\\`c\\\\$d\\\\\\\\e f/halvex\"";
    // The apostrophe and parentheses only force quoting; they take no backslash.
    QTest::newRow("reserved without escape")
        << QStringList{"/opt/it's(1)/halvex"} << "\"/opt/it's(1)/halvex\"";
    // Percent starts a field code, so a literal one is written as %% whether or not the argument
    // is quoted.
    QTest::newRow("percent doubled") << QStringList{"/opt/100%/halvex"} << "/opt/100%%/halvex";
    QTest::newRow("percent doubled inside quotes")
        << QStringList{"/opt/100% sure/halvex"} << "\"/opt/100%% sure/halvex\"";
    // An empty argument would vanish unquoted, so it is written as a pair of quotes.
    QTest::newRow("empty argument") << QStringList{"/usr/bin/halvex", ""} << "/usr/bin/halvex \"\"";
    // The literal holds a real tab, which forces quoting and is written with the string escape
    // backslash-t.
    QTest::newRow("tab") << QStringList{"/opt/a\tb/halvex"} << "\"/opt/a\\tb/halvex\"";
}

void tst_XdgAutostartEntry::quotesExecAsTheDesktopReadsIt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, value);
    // Checks both the exact text and that parsing it gives back the same argument list, so the
    // quoting and the parser must agree.
    QCOMPARE(XdgAutostartEntry::execValue(arguments), value);
    // Read back as the desktop would: the value's escapes, then Exec quoting.
    const auto read = platform::DesktopEntry::parse(
        "[Desktop Entry]\nExec=" + value.toUtf8() + '\n', QStringLiteral("x"), QString());
    QVERIFY(read);
    QCOMPARE(read->commandLine(), arguments);
}

void tst_XdgAutostartEntry::registeringWritesAValidEntryAndUnregisteringRemovesIt()
{
    // A missing desktop-file-validate fails the test rather than skipping it.
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    QVERIFY2(!validator.isEmpty(), "desktop-file-utils is installed by scripts/setup --test");
    // An executable path the quoting has to work for.
    const QString executable = m_dir->filePath(QStringLiteral("My Apps/100% $hal\"vex"));
    // writeDesktopFile only puts a file at the executable's path here, creating its folder; the
    // owner read and execute bits then make it runnable.
    QVERIFY(writeDesktopFile(QFileInfo(executable).absolutePath(), QFileInfo(executable).fileName(),
                             {}));
    QVERIFY(QFile::setPermissions(executable, QFile::ReadOwner | QFile::ExeOwner));

    XdgAutostartEntry item = entry(executable);
    // A fresh folder holds no entry yet, so the status starts as notRegistered.
    QCOMPARE(item.status(), LoginItemStatus::notRegistered);
    QVERIFY(item.registerItem());
    // The entry goes into the configured folder under the id plus .desktop.
    QCOMPARE(item.path(), m_folder + QStringLiteral("/com.example.app.desktop"));
    QCOMPARE(item.status(), LoginItemStatus::enabled);

    QProcess validate;
    validate.start(validator, {item.path()});
    // Waits up to 30 seconds; a timeout fails the test.
    QVERIFY(validate.waitForFinished(30000));
    const QByteArray complaints =
        validate.readAllStandardOutput() + validate.readAllStandardError();
    // The exit code alone is not enough: any "error" in the combined output also fails, and that
    // output becomes the failure message.
    QVERIFY2(validate.exitCode() == 0 && !complaints.contains("error"), complaints.constData());

    const auto written = platform::DesktopEntry::load(item.path(), QStringLiteral("x"));
    QVERIFY(written);
    QCOMPARE(written->name(), QStringLiteral("Example"));
    // The parsed command must be exactly the executable path plus the login launch argument, so
    // the space, percent, dollar and quote in the path all survive the round trip.
    QCOMPARE(written->commandLine(),
             (QStringList{executable, QString::fromLatin1(platform::loginLaunchArgument)}));

    // Registering again rewrites; unregistering twice is no failure.
    QVERIFY(item.registerItem());
    QVERIFY(item.unregisterItem());
    // Unregistering removes the file rather than marking it hidden.
    QVERIFY(!QFile::exists(item.path()));
    QVERIFY(item.unregisterItem());
    QCOMPARE(item.status(), LoginItemStatus::notRegistered);
}

void tst_XdgAutostartEntry::statusOfWhatIsOnDisk_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<LoginItemStatus>("status");
    QTest::newRow("present") << QByteArray("Type=Application\nExec=sh -c true\n")
                             << LoginItemStatus::enabled;
    // Hidden=true counts as not registered even though the file exists.
    QTest::newRow("hidden by the user")
        << QByteArray("Type=Application\nExec=sh -c true\nHidden=true\n")
        << LoginItemStatus::notRegistered;
    // Another program: the user's own command, which starts us its own way.
    QTest::newRow("the user's own command")
        << QByteArray("Type=Application\nExec=true --launched-at-login\n")
        << LoginItemStatus::enabled;
    // A missing Exec program gives notFound rather than notRegistered.
    QTest::newRow("program gone")
        << QByteArray("Type=Application\nExec=/nonexistent/halvex --launched-at-login\n")
        << LoginItemStatus::notFound;
    // As the desktop's startup-applications settings leave an entry turned off.
    QTest::newRow("switched off by the desktop")
        << QByteArray("Type=Application\nExec=sh -c true\nX-GNOME-Autostart-enabled=false\n")
        << LoginItemStatus::notRegistered;
    // The desktop switch is read as a boolean in either spelling, so 0 turns it off like false.
    QTest::newRow("switched off by the desktop, as a number")
        << QByteArray("Type=Application\nExec=sh -c true\nX-GNOME-Autostart-enabled=0\n")
        << LoginItemStatus::notRegistered;
    // Either switch being off is enough: the desktop switch being on does not outweigh
    // Hidden=true.
    QTest::newRow("switched on by the desktop, hidden by the user")
        << QByteArray("Type=Application\nExec=sh -c true\nX-GNOME-Autostart-enabled=true\n"
                      "Hidden=true\n")
        << LoginItemStatus::notRegistered;
    // Only with both switches on, stated or left out as in the first row, is the entry enabled.
    QTest::newRow("both switches on")
        << QByteArray("Type=Application\nExec=sh -c true\nX-GNOME-Autostart-enabled=true\n"
                      "Hidden=false\n")
        << LoginItemStatus::enabled;
}

// Whatever is on disk, turning launch at login on leaves an entry that the
// session starts: on by both switches.
void tst_XdgAutostartEntry::statusOfWhatIsOnDisk()
{
    QFETCH(QByteArray, body);
    QFETCH(LoginItemStatus, status);
    QVERIFY(writeDesktopFile(m_folder, QStringLiteral("com.example.app.desktop"), body));
    // /bin/sh exists, so in no row can registering fail on a missing executable.
    XdgAutostartEntry item = entry(QStringLiteral("/bin/sh"));
    QCOMPARE(item.status(), status);

    // Registering over each body must leave Hidden false and the desktop switch on, whatever the
    // old file said.
    QVERIFY(item.registerItem());
    QCOMPARE(item.status(), LoginItemStatus::enabled);
    const auto written = platform::DesktopEntry::load(item.path(), QStringLiteral("x"));
    QVERIFY(written);
    QVERIFY(!written->hidden());
    QVERIFY(written->autostartEnabled());
}

void tst_XdgAutostartEntry::failuresCarryTheirCase_data()
{
    QTest::addColumn<bool>("executableExists");
    QTest::addColumn<bool>("folderIsAFile");
    QTest::addColumn<int>("code");
    // The folder is not blocked in this row, so only the missing executable can make registration
    // fail.
    QTest::newRow("executable missing") << false << false << LoginItemError::notFoundCode;
    QTest::newRow("cannot write") << true << true << LoginItemError::writeFailedCode;
}

void tst_XdgAutostartEntry::failuresCarryTheirCase()
{
    QFETCH(bool, executableExists);
    QFETCH(bool, folderIsAFile);
    QFETCH(int, code);
    // Puts a plain file named autostart where the entry's folder should be, so the folder cannot
    // be made and the write fails.
    if (folderIsAFile)
        QVERIFY(writeDesktopFile(m_dir->filePath(QStringLiteral("config")), "autostart", {}));
    const QString executable = executableExists ? QStringLiteral("/bin/sh")
                                                : m_dir->filePath(QStringLiteral("gone/halvex"));
    // The result converts to false on failure and carries an error with a case code and a
    // non-empty description.
    const auto done = entry(executable).registerItem();
    QVERIFY(!done);
    QCOMPARE(done.error().code, code);
    QVERIFY(!done.error().description.isEmpty());
}

void tst_XdgAutostartEntry::followsTheRunningExecutable_data()
{
    // In the entry: %1 an older build still in place, %2 a path where
    // nothing is left, %3 a link to the running executable, %4 the running
    // executable, %5 a script of the user's.
    QTest::addColumn<QByteArray>("body"); // empty: no entry
    // The entry is a link to the body in a dotfiles folder.
    QTest::addColumn<bool>("linked");
    // rewritten: what followThisExecutable is expected to return, true only when it changed the
    // file.
    QTest::addColumn<bool>("rewritten");
    // status: the entry's status after following, which the backend's isEnabled must match.
    QTest::addColumn<LoginItemStatus>("status");
    // Every key and the action group must survive; only the main group's Exec and TryExec move to
    // the running build.
    QTest::newRow("an older build")
        << QByteArray("Type=Application\nName=Example\nExec=%1 --launched-at-login\n"
                      "TryExec=%1\nX-GNOME-Autostart-enabled=true\nHidden=false\n"
                      "X-GNOME-Autostart-Delay=5\n\n[Desktop Action x]\nExec=%1 --x\n")
        << false << true << LoginItemStatus::enabled;
    // A path with nothing left is repointed too, and the argument after it is kept.
    QTest::newRow("nothing left at the path")
        << QByteArray("Type=Application\nExec=%2 --launched-at-login\n") << false << true
        << LoginItemStatus::enabled;
    // Following does not turn an entry back on: the desktop switch stays off, so the status stays
    // notRegistered.
    QTest::newRow("an older build, switched off by the desktop")
        << QByteArray("Type=Application\nExec=%1 --launched-at-login\n"
                      "X-GNOME-Autostart-enabled=false\n")
        << false << true << LoginItemStatus::notRegistered;
    QTest::newRow("nothing left at the path, hidden by the user")
        << QByteArray("Type=Application\nExec=%2 --launched-at-login\nHidden=true\n") << false
        << true << LoginItemStatus::notRegistered;
    // The link resolves to the running executable, so the entry already follows it and nothing is
    // written.
    QTest::newRow("this executable through a link")
        << QByteArray("Type=Application\nExec=%3 --launched-at-login\n") << false << false
        << LoginItemStatus::enabled;
    // With no entry, following creates none.
    QTest::newRow("no entry") << QByteArray() << false << false << LoginItemStatus::notRegistered;
    // The user's own ways of starting it stay theirs.
    QTest::newRow("waiting in a shell")
        << QByteArray("Type=Application\nExec=sh -c \"sleep 5; exec /usr/local/bin/halvex "
                      "--launched-at-login\"\n")
        << false << false << LoginItemStatus::enabled;
    QTest::newRow("under env")
        << QByteArray("Type=Application\n"
                      "Exec=env QT_SCALE_FACTOR=2 /usr/local/bin/halvex --launched-at-login\n")
        << false << false << LoginItemStatus::enabled;
    // %5 is an existing program that is not this one, so the entry is left as the user wrote it.
    QTest::newRow("a script") << QByteArray("Type=Application\nExec=%5\n") << false << false
                              << LoginItemStatus::enabled;
    // Even though it names this executable, under env the entry is left as it is and stays off.
    QTest::newRow("under env, switched off by the desktop")
        << QByteArray("Type=Application\nExec=env QT_SCALE_FACTOR=2 %4 --launched-at-login\n"
                      "X-GNOME-Autostart-enabled=false\n")
        << false << false << LoginItemStatus::notRegistered;
    // A file reached through a link is never rewritten, so a missing program stays missing and
    // shows notFound.
    QTest::newRow("linked, nothing left at the path")
        << QByteArray("Type=Application\nExec=%2 --launched-at-login\n") << true << false
        << LoginItemStatus::notFound;
    QTest::newRow("linked, this executable")
        << QByteArray("Type=Application\nExec=%4 --launched-at-login\n") << true << false
        << LoginItemStatus::enabled;
}

// What the start does with the entry, what Settings then shows, and that its
// switch turns each entry off and on again.
void tst_XdgAutostartEntry::followsTheRunningExecutable()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, linked);
    QFETCH(bool, rewritten);
    QFETCH(LoginItemStatus, status);
    // The running build's folder name has a space, so quoting matters wherever it is written into
    // Exec.
    const QString running = m_dir->filePath(QStringLiteral("new build/halvex"));
    const QString older = m_dir->filePath(QStringLiteral("old-build/halvex"));
    const QString gone = m_dir->filePath(QStringLiteral("gone/halvex"));
    const QString link = m_dir->filePath(QStringLiteral("bin/halvex"));
    const QString script = m_dir->filePath(QStringLiteral("bin/start-halvex"));
    // Creates the three programs that exist; gone is never made, and the link points at the
    // running build.
    for (const QString &program : {running, older, script}) {
        QVERIFY(
            writeDesktopFile(QFileInfo(program).absolutePath(), QFileInfo(program).fileName(), {}));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
    }
    QVERIFY(QFile::link(running, link));
    // %4 is put in already quoted, as the entry itself would write it, so the env row names the
    // running build exactly.
    const QString text = QString::fromUtf8(body)
                             .replace(QStringLiteral("%1"), older)
                             .replace(QStringLiteral("%2"), gone)
                             .replace(QStringLiteral("%3"), link)
                             .replace(QStringLiteral("%4"), XdgAutostartEntry::execValue({running}))
                             .replace(QStringLiteral("%5"), script);
    // Shared because the AutostartBackend below is built on the same entry.
    const auto item = std::make_shared<XdgAutostartEntry>(entry(running));
    // Where the body is: the entry itself, or the file its link names.
    const QString target =
        linked ? m_dir->filePath(QStringLiteral("dotfiles/halvex.desktop")) : item->path();
    if (!body.isEmpty()) {
        QVERIFY(writeDesktopFile(QFileInfo(target).absolutePath(), QFileInfo(target).fileName(),
                                 text.toUtf8()));
        // Group and other read are granted so that a rewrite can be seen to narrow the rights to
        // owner read and write.
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ReadGroup | QFile::ReadOther));
    }
    // The link takes the entry file's place; m_folder is created first because nothing else makes
    // it in the linked case.
    if (linked)
        QVERIFY(QDir().mkpath(m_folder) && QFile::link(target, item->path()));
    // Snapshot for the untouched cases; when there is no body, the missing target gives empty
    // bytes.
    const QByteArray before = bytesOf(target);
    const QFile::Permissions rights = QFile::permissions(target);
    const auto targetIsAsItWas = [&] {
        return bytesOf(target) == before && QFile::permissions(target) == rights;
    };

    const auto followed = item->followThisExecutable();

    QVERIFY(followed);
    // The result converts to true on success; its value says whether the file changed.
    QCOMPARE(*followed, rewritten);
    QCOMPARE(item->status(), status);
    fennimar::AutostartBackend backend(item);
    QCOMPARE(backend.isEnabled(), status == LoginItemStatus::enabled);
    // Following never replaces a link with a file.
    QCOMPARE(QFileInfo(item->path()).isSymLink(), linked);
    // Following neither creates an entry where there was none nor removes one.
    QCOMPARE(QFile::exists(target), !body.isEmpty());
    if (rewritten) {
        // Only the main group's program changed: every switch and key stays.
        QString expected = QString::fromUtf8(before);
        // The first replacement covers an Exec line that carried the argument; the action group's
        // Exec=%1 --x does not match it and stays. In the gone rows, Exec=<gone> becomes the
        // quoted running path and the argument text after it is kept. TryExec is written unquoted.
        expected.replace(u"Exec=" + older + u" --launched-at-login",
                         u"Exec=" + XdgAutostartEntry::execValue({running, "--launched-at-login"}));
        expected.replace(u"Exec=" + gone, u"Exec=" + XdgAutostartEntry::execValue({running}));
        expected.replace(u"TryExec=" + older, u"TryExec=" + running);
        QCOMPARE(QString::fromUtf8(bytesOf(target)), expected);
        // ReadUser and WriteUser describe the current user's access and are masked out, so the
        // check is that only owner read and write remain.
        QCOMPARE(QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        // A second call finds nothing to change and returns false.
        const auto again = item->followThisExecutable();
        QVERIFY(again && !*again);
    } else {
        // A file that is not rewritten keeps its exact bytes and rights.
        QVERIFY(targetIsAsItWas());
    }

    // Off removes the entry, a link but not what it names; on puts our own
    // file in the link's place.
    QVERIFY(backend.setEnabled(false));
    // isGone also rules out a dangling link left in the folder.
    QVERIFY(isGone(item->path()));
    if (linked) {
        QVERIFY(targetIsAsItWas());
        // The link is put back, so turning on has to deal with a link in the entry's place.
        QVERIFY(QFile::link(target, item->path()));
    }
    QVERIFY(backend.setEnabled(true));
    QVERIFY(!QFileInfo(item->path()).isSymLink());
    // Turning on writes a regular file holding exactly the entry's own contents.
    QCOMPARE(bytesOf(item->path()), item->contents());
    QCOMPARE(QFile::permissions(item->path()) & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(backend.isEnabled());
    if (linked)
        QVERIFY(targetIsAsItWas());
    // Hidden files are listed too, so no temporary or backup file may remain beside the entry.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("com.example.app.desktop")});
}

QTEST_GUILESS_MAIN(tst_XdgAutostartEntry)
#include "tst_XdgAutostartEntry.moc"
