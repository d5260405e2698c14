#include <QTest>

#include "platform/DesktopUrlOpener.h"

using platform::DesktopUrlOpener;

class tst_DesktopUrlOpener : public QObject {
    Q_OBJECT
private slots:
    void startsTheDesktopsOpener_data();
    void startsTheDesktopsOpener();
};

// Where xdg-open is installed, tst_DetachedProcess opens a link and a
// folder through it; these are the other ways.
void tst_DesktopUrlOpener::startsTheDesktopsOpener_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QUrl>("url");
    // The program and arguments started, or empty when none is.
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<QUrl>("handedToQt"); // empty: Qt's opener is not asked
    QTest::addColumn<bool>("opened");
    const QUrl link(QStringLiteral("https://example.org/help?from=about#tip"));
    QTest::newRow("gio without xdg-open")
        << QStringList{"gio"} << link << QStringList{"/usr/bin/gio", "open", link.toString()}
        << QUrl() << true;
    QTest::newRow("neither: Qt's opener") << QStringList{} << link << QStringList{} << link << true;
    QTest::newRow("an invalid address")
        << QStringList{"xdg-open"} << QUrl("https://[::1") << QStringList{} << QUrl() << false;
}

void tst_DesktopUrlOpener::startsTheDesktopsOpener()
{
    QFETCH(QStringList, installed);
    QFETCH(QUrl, url);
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
            return true;
        },
        [&](const QUrl &asked) {
            seenByQt = asked;
            return true;
        });
    QCOMPARE(opener.open(url), opened);
    QCOMPARE(seen, started);
    QCOMPARE(seenByQt, handedToQt);
}

QTEST_GUILESS_MAIN(tst_DesktopUrlOpener)
#include "tst_DesktopUrlOpener.moc"
