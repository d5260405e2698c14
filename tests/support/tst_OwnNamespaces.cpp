// A test in namespaces of its own ends as any test does, when it is asked to
// and when it fails badly, and leaves nothing behind however it ends:
// neither its mounts, nor a process that went its own way, nor its
// temporary files.
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "OwnNamespaces.h"

namespace {

// Who sends the signal the held test ends by.
enum class Sender {
    ctest,    // to the process it started
    terminal, // to the process group, as Ctrl-C does
    test,     // the test itself, in a test function
};

// "mnt:[inode]", the same from every namespace; empty for a process gone.
QByteArray mountNamespaceOf(const QString &pid)
{
    char target[64] = {};
    const QByteArray link = QStringLiteral("/proc/%1/ns/mnt").arg(pid).toLocal8Bit();
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    return length > 0 ? QByteArray(target, int(length)) : QByteArray();
}

// The processes, as this process sees them, whose mount namespace is `ns`.
QStringList processesIn(const QByteArray &ns)
{
    QStringList found;
    const QStringList all = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : all) {
        bool number = false;
        pid.toInt(&number);
        if (number && mountNamespaceOf(pid) == ns)
            found << pid;
    }
    return found;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The test that is ended. In its test function: a tmpfs over `folder`, a
// process of its own in a session of its own, a program of the test's that
// enters the namespaces again and writes where it is to `said`.program, a
// temporary file; then the namespace's name in `said`. A line on its input
// then makes it raise `raised`; it otherwise waits to be ended.
class HeldTest : public QObject {
    Q_OBJECT
public:
    HeldTest(const char *folder, const char *said, int raised)
        : m_folder(folder)
        , m_said(QString::fromLocal8Bit(said))
        , m_raised(raised)
    {}

private slots:
    void holds()
    {
        // Never over the machine's own folders.
        QVERIFY(testing::inOwnNamespaces());
        QVERIFY(::mount("tmpfs", m_folder, "tmpfs", 0, "size=1m") == 0);
        if (::fork() == 0) {
            ::setsid();
            ::execlp("sleep", "sleep", "1000", nullptr);
            ::_exit(127);
        }
        QCOMPARE(
            QProcess::execute(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--where"), m_said + QStringLiteral(".program")}),
            0);
        QVERIFY(writeFile(QDir::tempPath() + QStringLiteral("/held"), "a temporary file"));
        QVERIFY(writeFile(m_said, mountNamespaceOf(QStringLiteral("self"))));
        char line = 0;
        while (::read(STDIN_FILENO, &line, 1) < 0 && errno == EINTR) {
        }
        if (m_raised == SIGABRT)
            std::abort();
        if (m_raised != 0)
            ::raise(m_raised);
        for (;;)
            ::pause();
    }

private:
    const char *m_folder;
    QString m_said;
    int m_raised;
};

} // namespace

Q_DECLARE_METATYPE(Sender)

class tst_OwnNamespaces : public QObject {
    Q_OBJECT
private slots:
    void endsAsAnyTestAndLeavesNothing_data();
    void endsAsAnyTestAndLeavesNothing();
};

void tst_OwnNamespaces::endsAsAnyTestAndLeavesNothing_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<Sender>("sender");
    QTest::newRow("killed at ctest's time limit") << int(SIGKILL) << Sender::ctest;
    QTest::newRow("SIGTERM") << int(SIGTERM) << Sender::ctest;
    QTest::newRow("SIGHUP") << int(SIGHUP) << Sender::ctest;
    QTest::newRow("Ctrl-C") << int(SIGINT) << Sender::terminal;
    QTest::newRow("a raise in a test function") << int(SIGSEGV) << Sender::test;
    QTest::newRow("an abort in a test function") << int(SIGABRT) << Sender::test;
}

void tst_OwnNamespaces::endsAsAnyTestAndLeavesNothing()
{
    QFETCH(int, signal);
    QFETCH(Sender, sender);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("mounted"));
    const QString said = dir.filePath(QStringLiteral("namespace"));
    const QString temporary = dir.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(temporary));
    QProcess held;
    held.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    // What every program of a test that entered its namespaces the earlier
    // way inherited; a test started from one must enter its own all the same.
    environment.insert(QStringLiteral("HALVEX_TEST_OWN_NAMESPACES"), QStringLiteral("1"));
    // Quick and quiet: no debugger's stack trace, no core file.
    environment.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QTEST_DISABLE_CORE_DUMP"), QStringLiteral("1"));
    held.setProcessEnvironment(environment);
    // A process group of its own, as a test run from a terminal has.
    held.setChildProcessModifier([] { ::setpgid(0, 0); });
    held.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--hold"), folder, said,
                QString::number(sender == Sender::test ? signal : 0)});
    QTRY_VERIFY_WITH_TIMEOUT(QFile(said).size() > 0 || held.state() == QProcess::NotRunning, 20000);
    const QByteArray ns = contentOf(said);
    QVERIFY2(ns.startsWith("mnt:"), ns.isEmpty() ? held.readAll().constData() : "");
    QVERIFY(ns != mountNamespaceOf(QStringLiteral("self")));
    // A program of the test's that enters again stays where the test is.
    QCOMPARE(contentOf(said + QStringLiteral(".program")), ns);

    // Its mount is there, in its namespace only; so is its process.
    const QStringList inside = processesIn(ns);
    QVERIFY2(inside.size() >= 2, qPrintable(inside.join(u' ')));
    const QByteArray mountPoint = " " + QFile::encodeName(folder) + " ";
    QVERIFY(
        contentOf(QStringLiteral("/proc/%1/mountinfo").arg(inside.first())).contains(mountPoint));
    QVERIFY(!contentOf(QStringLiteral("/proc/self/mountinfo")).contains(mountPoint));
    QVERIFY(!QDir(temporary).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    switch (sender) {
    case Sender::ctest:
        QVERIFY(::kill(pid_t(held.processId()), signal) == 0);
        break;
    case Sender::terminal:
        QVERIFY(::kill(-pid_t(held.processId()), signal) == 0);
        break;
    case Sender::test:
        held.write("\n");
        QVERIFY(held.waitForBytesWritten(10000));
        break;
    }
    QVERIFY2(held.waitForFinished(20000), "the held test did not end");
    const QByteArray output = held.readAll();
    // Ended by the very signal, as a test in the machine's namespaces would be.
    QCOMPARE(held.exitStatus(), QProcess::CrashExit);
    QCOMPARE(held.exitCode(), signal);
    const QByteArray received = "Received signal " + QByteArray::number(signal);
    if (signal != SIGKILL)
        QVERIFY2(output.contains(received), output.constData());
    // Nothing keeps the namespace, and with it the mount; nor its files.
    QTRY_VERIFY_WITH_TIMEOUT(processesIn(ns).isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        QDir(temporary).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), 10000);
}

int main(int argc, char **argv)
{
    if (argc == 5 && qstrcmp(argv[1], "--hold") == 0) {
        testing::enterOwnNamespaces(argc, argv);
        QCoreApplication application(argc, argv);
        HeldTest test(argv[2], argv[3], std::atoi(argv[4]));
        return QTest::qExec(&test, {QString::fromLocal8Bit(argv[0])});
    }
    if (argc == 3 && qstrcmp(argv[1], "--where") == 0) {
        testing::enterOwnNamespaces(argc, argv);
        return writeFile(QString::fromLocal8Bit(argv[2]), mountNamespaceOf(QStringLiteral("self")))
                   ? 0
                   : 1;
    }
    QCoreApplication application(argc, argv);
    tst_OwnNamespaces test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_OwnNamespaces.moc"
