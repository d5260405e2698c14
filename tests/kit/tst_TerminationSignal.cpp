#include <csignal>

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include "kit/TerminationSignal.h"

namespace {

const char *childArgument = "--until-terminated";
const char *readyLine = "ready";
const char *quitLine = "quit path";

const char *ignoringHangupsArgument = "--nohup";

// The child's side: started as from a desktop, or with hangups ignored as
// nohup starts it, installs the signals twice, as a careless caller might,
// reports which signals a program it starts ignores, then runs until asked
// to quit.
int runChild(int argc, char **argv)
{
    const bool nohup = argc > 2 && qstrcmp(argv[2], ignoringHangupsArgument) == 0;
    std::signal(SIGHUP, nohup ? SIG_IGN : SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    QCoreApplication app(argc, argv);
    fennimar::TerminationSignal::install();
    fennimar::TerminationSignal::install();
    QObject::connect(&app, &QCoreApplication::aboutToQuit,
                     [] { QTextStream(stdout) << quitLine << Qt::endl; });
    QProcess probe;
    probe.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("grep '^SigIgn:' /proc/self/status")});
    probe.waitForFinished(10000);
    QTextStream(stdout) << probe.readAllStandardOutput() << readyLine << Qt::endl;
    return app.exec();
}

} // namespace

class tst_TerminationSignal : public QObject {
    Q_OBJECT
private slots:
    void endingSignalsQuitThroughTheQuitPath_data();
    void endingSignalsQuitThroughTheQuitPath();
};

void tst_TerminationSignal::endingSignalsQuitThroughTheQuitPath_data()
{
    QTest::addColumn<QList<int>>("sent");
    QTest::addColumn<bool>("nohup");
    QTest::newRow("SIGTERM") << QList<int>{SIGTERM} << false;
    // The end of a session: SIGHUP right behind SIGTERM.
    QTest::newRow("SIGTERM, then SIGHUP at once") << QList<int>{SIGTERM, SIGHUP} << false;
    QTest::newRow("SIGHUP") << QList<int>{SIGHUP} << false;
    QTest::newRow("SIGINT") << QList<int>{SIGINT} << false;
    QTest::newRow("SIGHUP under nohup, then SIGTERM") << QList<int>{SIGHUP, SIGTERM} << true;
}

void tst_TerminationSignal::endingSignalsQuitThroughTheQuitPath()
{
    QFETCH(QList<int>, sent);
    QFETCH(bool, nohup);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QString::fromLatin1(childArgument)};
    if (nohup)
        arguments << QString::fromLatin1(ignoringHangupsArgument);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(child.waitForStarted(10000));
    QByteArray output;
    while (!output.contains(readyLine)) {
        QVERIFY2(child.waitForReadyRead(30000), output.constData());
        output += child.readAllStandardOutput();
    }

    // Programs started by the application must not inherit an ignored SIGTERM,
    // nor a caught hangup or interrupt made ignored; under nohup the hangup
    // stays ignored, theirs and ours.
    const int at = output.indexOf("SigIgn:");
    QVERIFY2(at >= 0, output.constData());
    bool ok = false;
    const quint64 ignored =
        output.mid(at + 7, output.indexOf('\n', at) - at - 7).trimmed().toULongLong(&ok, 16);
    QVERIFY(ok);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        QCOMPARE(ignored & (quint64(1) << (signal - 1)),
                 nohup && signal == SIGHUP ? quint64(1) << (SIGHUP - 1) : quint64(0));

    for (const int signal : sent)
        QCOMPARE(::kill(pid_t(child.processId()), signal), 0);
    QVERIFY(child.waitForFinished(30000));
    output += child.readAllStandardOutput();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(output.count(quitLine), 1);
}

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], childArgument) == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    tst_TerminationSignal test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TerminationSignal.moc"
