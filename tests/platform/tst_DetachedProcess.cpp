#include <system_error>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/DetachedProcess.h"

using platform::DetachedProcess;

class tst_DetachedProcess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void failuresAreReported_data();
    void failuresAreReported();

private:
    QString bin() const { return m_dir.filePath(QStringLiteral("bin")); }
    bool writeProgram(const QString &name, const QByteArray &body) const;

    QTemporaryDir m_dir;
};

bool tst_DetachedProcess::writeProgram(const QString &name, const QByteArray &body) const
{
    QFile file(bin() + u'/' + name);
    return QDir().mkpath(bin()) && file.open(QIODevice::WriteOnly) && file.write(body) > 0 &&
           file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void tst_DetachedProcess::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Programs of the test's own, alone on its PATH.
    qputenv("PATH", QFile::encodeName(bin()));
}

void tst_DetachedProcess::failuresAreReported_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("body"); // empty: not installed
    QTest::addColumn<QString>("reason");  // what the error must tell
    QTest::newRow("not installed") << "halvex-missing" << QByteArray() << "halvex-missing";
    QTest::newRow("not a program")
        << "halvex-garbage" << QByteArray("no program here\n")
        << QString::fromStdString(std::generic_category().message(ENOEXEC));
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
        QVERIFY(writeProgram(program, body));
    const auto started = DetachedProcess::start(program, {});
    QVERIFY(!started);
    QVERIFY2(started.error().contains(reason), qPrintable(started.error()));
}

QTEST_GUILESS_MAIN(tst_DetachedProcess)
#include "tst_DetachedProcess.moc"
