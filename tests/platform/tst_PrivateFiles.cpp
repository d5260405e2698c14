#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/Log.h"
#include "platform/PrivateFiles.h"

namespace {

int mode(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                    : -1;
}

bool make(const QString &path, int rights)
{
    const bool folder = path.endsWith(u'/');
    const bool made = folder ? QDir().mkpath(path) : [&] {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
    }();
    return made && ::chmod(QFile::encodeName(path).constData(), mode_t(rights)) == 0;
}

} // namespace

class tst_PrivateFiles : public QObject {
    Q_OBJECT
private slots:
    void treeLosesWhatOthersMayDo();
    void newFilesArePrivate();
};

void tst_PrivateFiles::treeLosesWhatOthersMayDo()
{
    QTemporaryDir home;
    const QString root = home.filePath("kit/");
    // path (a trailing "/" for a folder) → rights before, rights after
    const QList<std::tuple<QString, int, int>> tree = {
        {root + "crashes/", 0755, 0700},
        {root + "crashes/1.json", 0600, 0600},
        {root + "config.json", 0664, 0600},
        {root + "crashes/deeper/", 0777, 0700},
        {root + "crashes/deeper/old.json", 0644, 0600},
        // The owner's own choice stays: read-only remains read-only.
        {root + "read-only.json", 0444, 0400},
        {root, 0755, 0700},
    };
    for (const auto &[path, before, after] : tree)
        QVERIFY(make(path, before));
    // What a link points to may be another's: neither is touched.
    const QString outside = home.filePath("shared.txt");
    QVERIFY(make(outside, 0644));
    QVERIFY(QFile::link(outside, root + "link"));

    platform::makeTreePrivate(QDir::cleanPath(root), platform::log::app());
    platform::makeTreePrivate(home.filePath("missing"), platform::log::app());

    for (const auto &[path, before, after] : tree)
        QVERIFY2(mode(QDir::cleanPath(path)) == after,
                 qPrintable(path + u' ' + QString::number(mode(QDir::cleanPath(path)), 8)));
    QCOMPARE(mode(outside), 0644);

    // A single file on its own.
    QVERIFY(::chmod(QFile::encodeName(outside).constData(), 0666) == 0);
    platform::makeTreePrivate(outside, platform::log::app());
    QCOMPARE(mode(outside), 0600);
}

// Last: it changes the process for good. What programs started for the user
// get back is proven in tst_DetachedProcess.
void tst_PrivateFiles::newFilesArePrivate()
{
    QTemporaryDir home;
    // As most sessions start programs.
    ::umask(022);
    QVERIFY(!platform::inheritedUmask());
    platform::keepNewFilesPrivate();
    QCOMPARE(platform::inheritedUmask().value_or(0), mode_t(022));

    QVERIFY(QDir().mkpath(home.filePath("new/folder")));
    QFile file(home.filePath("new/folder/settings.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(mode(home.filePath("new")), 0700);
    QCOMPARE(mode(home.filePath("new/folder")), 0700);
    QCOMPARE(mode(file.fileName()), 0600);
}

QTEST_GUILESS_MAIN(tst_PrivateFiles)
#include "tst_PrivateFiles.moc"
