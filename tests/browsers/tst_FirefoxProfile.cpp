/*
 * Checks, row by row, that profile::folderOf finds a Firefox process's profile folder from its
 * command line or, failing that, from a profile lock link that names its pid, and that
 * switchesAccessibilityOff reads the accessibility.force_disabled preference from that folder.
 * Each row writes its files and symlinks into a fresh temporary folder, replaces "{dir}" in file
 * texts and arguments with that folder's path, and then compares the found folder (empty for none)
 * and the switch with the row's expectations.
 */
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "browsers/FirefoxProfile.h"

namespace profile = halvex::firefoxProfile;

namespace {

// The process id handed to folderOf; a lock link whose text ends in "+4242" names it, while "+99"
// and "+42420" must not.
constexpr qint32 pid = 4242;
// Rows expect a value of 1 to read as switched off, and 0 (or -1 further down) to read as not
// switched off.
const QString off = QStringLiteral(R"(user_pref("accessibility.force_disabled", 1);)");
const QString on = QStringLiteral(R"(user_pref("accessibility.force_disabled", 0);)");
// A profiles.ini listing a profile in the folder it lies in, and one elsewhere.
const QString listed = QStringLiteral("[General]\nStartWithLastProfile=1\n\n"
                                      "[Profile0]\nName=work\nIsRelative=1\nPath=a.work\n\n"
                                      "[Profile1]\nName=home\nIsRelative=0\nPath={dir}/b.home\n"
                                      "Default=1\n");

} // namespace

class tst_FirefoxProfile : public QObject {
    Q_OBJECT
private slots:
    void findsTheProfileAndReadsItsSwitch_data();
    void findsTheProfileAndReadsItsSwitch();
};

void tst_FirefoxProfile::findsTheProfileAndReadsItsSwitch_data()
{
    // Under a folder of the test's: "{dir}" stands for it. A file is
    // "<path>=<text>", a link "<path>-><target>".
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("folder"); // empty: none found
    QTest::addColumn<bool>("switchedOff");
    // The command line most rows share; after substitution its "{dir}/p" is an absolute path to
    // the profile folder.
    const QStringList started{"firefox-esr", "--profile", "{dir}/p", "about:blank"};
    QTest::newRow("named by --profile, off in prefs.js")
        << started << QStringList{"p/prefs.js=" + off} << "{dir}/p" << true;
    QTest::newRow("named by -profile, nothing set")
        << QStringList{"firefox", "-profile", "{dir}/p/"}
        << QStringList{"p/prefs.js=user_pref(\"browser.startup.page\", 3);"} << "{dir}/p" << false;
    // prefs.js says off and user.js says on, and the row expects on, so user.js outranks prefs.js.
    QTest::newRow("user.js has the last word")
        << started << QStringList{"p/prefs.js=" + off, "p/user.js=" + on} << "{dir}/p" << false;
    // Within one file the later line wins: on followed by off is expected to read as off.
    QTest::newRow("off in user.js, set last of several")
        << started << QStringList{"p/prefs.js=" + on, "p/user.js=" + on + "\n  " + off} << "{dir}/p"
        << true;
    QTest::newRow("forced on")
        << started << QStringList{"p/prefs.js=user_pref(\"accessibility.force_disabled\", -1);"}
        << "{dir}/p" << false;
    QTest::newRow("a comment sets nothing")
        << started << QStringList{"p/user.js=// " + off} << "{dir}/p" << false;
    // Nothing is read through a link: the profile's own file is wanted.
    QTest::newRow("prefs.js a link")
        << started << QStringList{"p/prefs.js->../other.js", "other.js=" + off} << "{dir}/p"
        << false;
    // A relative profile path is not resolved, even though p/prefs.js exists in the temporary
    // folder, so no folder is expected.
    QTest::newRow("where it was started from is not looked for")
        << QStringList{"firefox", "--profile", "p"} << QStringList{"p/prefs.js=" + off} << ""
        << false;
    // Else the profile the process holds the lock of.
    QTest::newRow("locked by the process, in the configuration folder")
        << QStringList{"firefox-esr"}
        << QStringList{"config/mozilla/firefox/profiles.ini=" + listed,
                       "config/mozilla/firefox/a.work/lock->127.0.0.1:+4242",
                       "config/mozilla/firefox/a.work/prefs.js=" + off,
                       "b.home/lock->127.0.0.1:+99", "b.home/prefs.js=" + on}
        << "{dir}/config/mozilla/firefox/a.work" << true;
    // The profile whose lock names 4242 has IsRelative=0, so its absolute Path from profiles.ini
    // is expected; this works only because "{dir}" in the listing is replaced when the file is
    // written.
    QTest::newRow("locked by the process, elsewhere, listed in the home's folder")
        << QStringList{"firefox", "-P", "home"}
        << QStringList{"home/.mozilla/firefox/profiles.ini=" + listed,
                       "home/.mozilla/firefox/a.work/lock->127.0.0.1:+99",
                       "b.home/lock->127.0.0.1:+4242", "b.home/prefs.js=" + off}
        << "{dir}/b.home" << true;
    // 42420 begins with 4242, and no folder is expected, so the pid in the lock text must match
    // whole and not just as a prefix.
    QTest::newRow("no lock names the process")
        << QStringList{"firefox-esr"}
        << QStringList{"config/mozilla/firefox/profiles.ini=" + listed,
                       "config/mozilla/firefox/a.work/lock->127.0.0.1:+42420",
                       "config/mozilla/firefox/a.work/prefs.js=" + off}
        << "" << false;
}

void tst_FirefoxProfile::findsTheProfileAndReadsItsSwitch()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    QFETCH(QString, folder);
    QFETCH(bool, switchedOff);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Takes its text by value, so replace works on a copy and the caller's string is left as it
    // was.
    const auto placed = [&](QString text) { return text.replace("{dir}", dir.path()); };
    for (const QString &file : std::as_const(files)) {
        const bool link = file.contains("->");
        // Links are told apart first because file texts such as the profiles.ini listing contain
        // "=" of their own.
        const QStringList parts = file.split(link ? "->" : "=");
        const QString path = dir.filePath(parts[0]);
        // Creates each parent folder, so a row can name nested paths such as
        // config/mozilla/firefox/a.work without listing the folders.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        if (link) {
            // The link's text as Firefox writes it, not a path made of it.
            QCOMPARE(::symlink(QFile::encodeName(parts[1]).constData(),
                               QFile::encodeName(path).constData()),
                     0);
            continue;
        }
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Joins everything after the first "=" back together, restoring the "=" characters that
        // split removed from the file's text.
        out.write(placed(parts.mid(1).join('=')).toUtf8());
    }
    for (QString &argument : arguments)
        argument = placed(argument);

    // The roots are the temporary "home" and "config" folders, under which the rows place
    // home/.mozilla/firefox and config/mozilla/firefox.
    const std::optional<QString> found = profile::folderOf(
        pid, arguments, profile::profileRoots(dir.filePath("home"), dir.filePath("config")));
    // value_or turns "none found" into an empty string, which matches the rows whose folder column
    // is empty.
    QCOMPARE(found.value_or(QString()), placed(folder));
    // When no folder is found, switchedOff must be false.
    QCOMPARE(found && profile::switchesAccessibilityOff(*found), switchedOff);
}

QTEST_GUILESS_MAIN(tst_FirefoxProfile)
#include "tst_FirefoxProfile.moc"
