/*
 * Runs this test binary again as a child for each row, passing a marker argument and the row's
 * name, then checks what the child printed and its exit code. In the child, endThisWay installs a
 * ProcessExit handler that prints "ran" and fails only in the "exit, the handler fails" way, then
 * ends the way its row names. Each row thus pins whether the handler ran, that it printed at most
 * once, and how its result sets the exit status.
 */
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "platform/ProcessExit.h"

namespace {

// main compares argv[1] with this to decide whether to run as the child.
constexpr char childArgument[] = "--end-this-way";

// The child: sets a handler that says it ran, then ends as `way` says.
int endThisWay(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray way = argv[2];
    platform::ProcessExit::setHandler([way] {
        std::printf("ran\n");
        // Only the failing way returns false; that row expects status 1 even though the timer
        // calls exit(0).
        return way != "exit, the handler fails";
    });
    // Setting an empty handler removes it; that row expects nothing printed.
    if (way == "taken back")
        platform::ProcessExit::setHandler({});
    if (way == "the X11 connection broke") {
        // The row expects status 1 and no "went on": this warning ends the process before the next
        // line runs.
        qWarning("The X11 connection broke (error 1). Did the X11 server die?");
        std::printf("went on\n");
    } else if (way == "another warning") {
        // A warning not about a broken connection lets the child go on to the timer's exit(3).
        qWarning("The X11 connection is fine");
        std::printf("went on\n");
    } else if (way == "exit on another thread") {
        // That row expects status 5 and no "ran".
        std::thread([] { std::exit(5); }).join();
    }
    // Runs once the event loop starts. Code 3 is the normal exit; 0 is used for the failing
    // handler, so the expected 1 can only come from the handler's result.
    QTimer::singleShot(0, [&way] { std::exit(way == "exit, the handler fails" ? 0 : 3); });
    return app.exec();
}

} // namespace

class tst_ProcessExit : public QObject {
    Q_OBJECT
private slots:
    void theHandlerRunsOnceBeforeTheProcessEnds_data();
    void theHandlerRunsOnceBeforeTheProcessEnds();
};

void tst_ProcessExit::theHandlerRunsOnceBeforeTheProcessEnds_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");

    // Ended at Qt's word, as Qt would end it, before its own exit() could run.
    QTest::newRow("the X11 connection broke") << 1 << "ran\n";
    QTest::newRow("another warning") << 3 << "went on\nran\n";
    QTest::newRow("exit from the event loop") << 3 << "ran\n";
    QTest::newRow("exit, the handler fails") << 1 << "ran\n";
    QTest::newRow("taken back") << 3 << "";
    QTest::newRow("exit on another thread") << 5 << "";
}

void tst_ProcessExit::theHandlerRunsOnceBeforeTheProcessEnds()
{
    QFETCH(int, status);
    QFETCH(QString, said);
    QProcess child;
    // Keeps qWarning output on stderr, so stdout holds only the printf lines.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(childArgument), QString::fromLatin1(QTest::currentDataTag())});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), said);
    QCOMPARE(child.exitCode(), status);
}

int main(int argc, char **argv)
{
    // argc > 2 is required because the child reads argv[2].
    if (argc > 2 && qstrcmp(argv[1], childArgument) == 0)
        return endThisWay(argc, argv);
    QCoreApplication app(argc, argv);
    tst_ProcessExit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ProcessExit.moc"
