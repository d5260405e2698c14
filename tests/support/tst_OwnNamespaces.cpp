// A test in namespaces of its own leaves nothing behind when it is killed:
// neither its mounts nor a process that went its own way.
#include <csignal>

#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "OwnNamespaces.h"

namespace {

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

QByteArray mountsOf(const QString &pid)
{
    QFile table(QStringLiteral("/proc/%1/mountinfo").arg(pid));
    return table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray();
}

// The killed test: a tmpfs over `folder`, a process of its own in a session
// of its own, then the namespace's name in `said`; then it waits.
[[noreturn]] void hold(int argc, char **argv)
{
    testing::enterOwnNamespaces(argc, argv);
    const char *folder = argv[2];
    if (::mount("tmpfs", folder, "tmpfs", 0, "size=1m") != 0)
        ::_exit(2);
    if (::fork() == 0) {
        ::setsid();
        ::execlp("sleep", "sleep", "1000", nullptr);
        ::_exit(127);
    }
    QFile said(QString::fromLocal8Bit(argv[3]));
    if (!said.open(QIODevice::WriteOnly) || said.write(mountNamespaceOf("self")) <= 0)
        ::_exit(3);
    said.close();
    for (;;)
        ::pause();
}

} // namespace

class tst_OwnNamespaces : public QObject {
    Q_OBJECT
private slots:
    void aKilledTestLeavesNoMountNorProcess();
};

void tst_OwnNamespaces::aKilledTestLeavesNoMountNorProcess()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("mounted"));
    const QString said = dir.filePath(QStringLiteral("namespace"));
    QVERIFY(QDir().mkpath(folder));
    QProcess held;
    held.setProcessChannelMode(QProcess::ForwardedChannels);
    held.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), folder, said});
    QTRY_VERIFY_WITH_TIMEOUT(QFile(said).size() > 0 || held.state() == QProcess::NotRunning, 20000);
    QFile named(said);
    QVERIFY2(named.open(QIODevice::ReadOnly), "the held test did not get as far as its mount");
    const QByteArray ns = named.readAll();
    QVERIFY(ns.startsWith("mnt:"));
    QVERIFY(ns != mountNamespaceOf(QStringLiteral("self")));

    // Its mount is there, in its namespace only; so is its process.
    const QStringList inside = processesIn(ns);
    QVERIFY2(inside.size() >= 2, qPrintable(inside.join(u' ')));
    QVERIFY(mountsOf(inside.first()).contains(QByteArray(" " + QFile::encodeName(folder) + " ")));
    QVERIFY(!mountsOf(QStringLiteral("self")).contains(QFile::encodeName(folder)));

    // As ctest ends a test at its time limit.
    QVERIFY(::kill(pid_t(held.processId()), SIGKILL) == 0);
    QVERIFY(held.waitForFinished(10000));
    // Nothing keeps the namespace, and with it the mount.
    QTRY_VERIFY_WITH_TIMEOUT(processesIn(ns).isEmpty(), 10000);
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--hold") == 0)
        hold(argc, argv);
    QCoreApplication application(argc, argv);
    tst_OwnNamespaces test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_OwnNamespaces.moc"
