#include <QTest>

#include "platform/DesktopUrlOpener.h"

using platform::DesktopUrlOpener;

class tst_DesktopUrlOpener : public QObject {
    Q_OBJECT
private slots:
    void startsTheDesktopsOpener_data();
    void startsTheDesktopsOpener();
};

void tst_DesktopUrlOpener::startsTheDesktopsOpener_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("starts"); // what starting the program, or Qt's opener, gives
    // The program and arguments started, or empty when none is.
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<QUrl>("handedToQt"); // empty: Qt's opener is not asked
    QTest::addColumn<bool>("opened");
    const QUrl link(QStringLiteral("https://example.org/help?from=about#tip"));
    const QString folder = QStringLiteral("/home/ana/.local/share/Halvex 100%");
    QTest::newRow("a link") << QStringList{"xdg-open", "gio"} << link << true
                            << QStringList{"/usr/bin/xdg-open", link.toString()} << QUrl() << true;
    QTest::newRow("a folder goes as its path")
        << QStringList{"xdg-open"} << QUrl::fromLocalFile(folder) << true
        << QStringList{"/usr/bin/xdg-open", folder} << QUrl() << true;
    QTest::newRow("gio without xdg-open")
        << QStringList{"gio"} << link << true
        << QStringList{"/usr/bin/gio", "open", link.toString()} << QUrl() << true;
    QTest::newRow("neither: Qt's opener")
        << QStringList{} << link << true << QStringList{} << link << true;
    QTest::newRow("Qt's opener fails")
        << QStringList{} << link << false << QStringList{} << link << false;
    QTest::newRow("the opener does not start")
        << QStringList{"xdg-open", "gio"} << link << false
        << QStringList{"/usr/bin/xdg-open", link.toString()} << QUrl() << false;
    QTest::newRow("an invalid address") << QStringList{"xdg-open"} << QUrl("https://[::1") << true
                                        << QStringList{} << QUrl() << false;
}

void tst_DesktopUrlOpener::startsTheDesktopsOpener()
{
    QFETCH(QStringList, installed);
    QFETCH(QUrl, url);
    QFETCH(bool, starts);
    QFETCH(QStringList, started);
    QFETCH(QUrl, handedToQt);
    QFETCH(bool, opened);
    QStringList seen;
    QUrl seenByQt;
    const DesktopUrlOpener opener(
        [&](const QString &name) {
            return installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
        },
        [&](const QString &path, const QStringList &arguments) {
            seen = QStringList{path} + arguments;
            return starts;
        },
        [&](const QUrl &asked) {
            seenByQt = asked;
            return starts;
        });
    QCOMPARE(opener.open(url), opened);
    QCOMPARE(seen, started);
    QCOMPARE(seenByQt, handedToQt);
}

QTEST_GUILESS_MAIN(tst_DesktopUrlOpener)
#include "tst_DesktopUrlOpener.moc"
