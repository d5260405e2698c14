/*
 * Tests X11KeystrokeSender, which posts a key chord chosen by keycode to a window of a given
 * process, under a window manager started by DesktopHarness. Each test shows a KeyRecorder of this
 * process and waits until both Qt and the X11 connection see it as active before sending; the
 * chords that arrive are compared as text. The sender is expected to refuse, with a log line, when
 * its trust callback returns false, when another process owns the active window, and for keycode
 * 0. The trust callback reads m_trusted, so a test can switch trust off for a single send.
 */
#include <QKeyEvent>
#include <QKeySequence>
#include <QTest>
#include <QWidget>

#include "DesktopHarness.h"
#include "LogCapture.h"
#include "platform/X11Connection.h"
#include "platform/X11KeystrokeSender.h"

using platform::X11Connection;
using platform::X11KeystrokeSender;

namespace {

// Records the shortcuts that reach it, modifier presses left out.
class KeyRecorder final : public QWidget {
public:
    // The text of each non-modifier press, such as "Ctrl+W".
    QStringList keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Modifier presses are dropped, so one chord leaves exactly one entry.
        switch (event->key()) {
        case Qt::Key_Alt:
        case Qt::Key_Control:
        case Qt::Key_Shift:
        case Qt::Key_Meta:
            return;
        default:
            keys << QKeySequence(event->keyCombination()).toString();
        }
    }
};

// Narrowed to qint32, the type the sender and the connection use for process ids.
qint32 ownPid()
{
    return qint32(QCoreApplication::applicationPid());
}

} // namespace

class tst_X11KeystrokeSender : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void postsChordsToAWindowOfTheTargetProcess_data();
    void postsChordsToAWindowOfTheTargetProcess();
    void refusesWhileAnotherProcessOwnsTheActiveWindow();
    void refusesWithoutTrust();
    void unknownKeyCodeMakesNoEvent();

private:
    // nullopt when no window is active; otherwise whatever processIdentifier gives for it, which
    // may also be empty.
    std::optional<qint32> activeOwner() const
    {
        const auto window = m_connection->activeWindow();
        return window ? m_connection->processIdentifier(*window) : std::nullopt;
    }
    void activate(QWidget &w);

    std::unique_ptr<X11Connection> m_connection;
    testing::DesktopHarness m_desktop;
    // Read on each send through the callback built in initTestCase.
    bool m_trusted = true;
    // Declared after m_connection, which it refers to, so it is destroyed first.
    std::unique_ptr<X11KeystrokeSender> m_sender;
};

void tst_X11KeystrokeSender::initTestCase()
{
    m_connection = std::make_unique<X11Connection>();
    QVERIFY(m_connection->isValid());
    // An empty string means the window manager started; otherwise it holds the reason.
    const QString why = m_desktop.startWindowManager();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    m_sender = std::make_unique<X11KeystrokeSender>([this] { return m_trusted; }, *m_connection);
}

void tst_X11KeystrokeSender::cleanupTestCase() {}

void tst_X11KeystrokeSender::activate(QWidget &w)
{
    w.resize(240, 120);
    w.show();
    w.raise();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Qt seeing the window active is not enough: the sender checks ownership through the X11
    // connection, so the test waits until that connection names this process too.
    QTRY_COMPARE(activeOwner(), std::optional<qint32>(ownPid()));
}

void tst_X11KeystrokeSender::postsChordsToAWindowOfTheTargetProcess_data()
{
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<QString>("expected");
    // The "back" row expects keycode leftBracket to arrive as Alt+Left.
    QTest::newRow("back") << int(platform::keycode::leftBracket) << "Alt+Left";
    QTest::newRow("close tab") << int(platform::keycode::w) << "Ctrl+W";
    QTest::newRow("new tab") << int(platform::keycode::t) << "Ctrl+T";
    QTest::newRow("new window") << int(platform::keycode::n) << "Ctrl+N";
}

void tst_X11KeystrokeSender::postsChordsToAWindowOfTheTargetProcess()
{
    QFETCH(int, keyCode);
    QFETCH(QString, expected);
    KeyRecorder w;
    activate(w);
    // The target is this process, which owns the active window after activate.
    QVERIFY(m_sender->send(quint16(keyCode), ownPid()));
    QTRY_COMPARE(w.keys, QStringList{expected});
}

void tst_X11KeystrokeSender::refusesWhileAnotherProcessOwnsTheActiveWindow()
{
    testing::LogCapture log;
    KeyRecorder w;
    activate(w);

    QProcess *other = m_desktop.startHelperWindow({.title = QStringLiteral("other process")});
    QVERIFY(other);
    const qint32 otherPid = qint32(other->processId());
    // Waits up to 10 s for the helper's window to take the focus.
    QTRY_COMPARE_WITH_TIMEOUT(activeOwner(), std::optional<qint32>(otherPid), 10000);

    // The send must fail, and the log line must name the target process.
    QVERIFY(!m_sender->send(platform::keycode::w, ownPid()));
    QVERIFY(
        log.contains(QStringLiteral("com.fennimar.halvex.triggers"),
                     QStringLiteral("keystroke skipped: process %1 does not own the active window")
                         .arg(ownPid())));
    // The helper is ended before the last check, which proves no key reached the recorder.
    other->kill();
    other->waitForFinished(5000);
    QVERIFY(w.keys.isEmpty());
}

void tst_X11KeystrokeSender::refusesWithoutTrust()
{
    testing::LogCapture log;
    KeyRecorder w;
    activate(w);
    // Trust is off for this one send only and restored before any check, so a failed check cannot
    // leave later tests untrusted.
    m_trusted = false;
    const bool sent = m_sender->send(platform::keycode::w, ownPid());
    m_trusted = true;
    QVERIFY(!sent);
    QCOMPARE(log.messages(QStringLiteral("com.fennimar.halvex.triggers")),
             QStringList{QStringLiteral("keystroke skipped: Accessibility not granted")});
}

void tst_X11KeystrokeSender::unknownKeyCodeMakesNoEvent()
{
    testing::LogCapture log;
    KeyRecorder w;
    activate(w);
    // Keycode 0 must make no event, and exactly this one message must be logged.
    QVERIFY(!m_sender->send(quint16(0), ownPid()));
    QCOMPARE(log.messages(QStringLiteral("com.fennimar.halvex.triggers")),
             QStringList{QStringLiteral("keystroke failed: CGEvent could not be created")});
}

int main(int argc, char **argv)
{
    return testing::DesktopHarness::run<tst_X11KeystrokeSender>(argc, argv);
}

#include "tst_X11KeystrokeSender.moc"
