#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace testing {

// Programs of a test's own in a folder that is alone on $PATH: a stand-in
// writes down how it was started (its umask, then its arguments, one a
// line, then "end"), so the test reads what a started program met.
class StandInPrograms final {
public:
    StandInPrograms()
    {
        QDir().mkpath(bin());
        qputenv("PATH", QFile::encodeName(bin()));
    }

    bool isValid() const { return m_dir.isValid() && QDir(bin()).exists(); }
    QString bin() const { return m_dir.filePath(QStringLiteral("bin")); }
    // A place beside the programs for what else the test makes.
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // A program of that name with this body, runnable by its owner.
    bool write(const QString &name, const QByteArray &body) const
    {
        QFile file(bin() + u'/' + name);
        return file.open(QIODevice::WriteOnly) && file.write(body) == body.size() &&
               file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A stand-in that tells how it was started, its earlier telling gone.
    bool writeStandIn(const QString &name) const
    {
        QFile::remove(saidPath(name));
        return write(name, "#!/bin/sh\n{ umask; printf '%s\\n' \"$@\"; echo end; } > '" +
                               QFile::encodeName(saidPath(name)) + "'\n");
    }
    bool remove(const QString &name) const { return QFile::remove(bin() + u'/' + name); }
    // What the stand-in wrote down; empty while it has not run.
    QStringList said(const QString &name) const
    {
        QFile file(saidPath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    void forget(const QString &name) const { QFile::remove(saidPath(name)); }

private:
    QString saidPath(const QString &name) const { return m_dir.filePath(name + u".said"); }

    QTemporaryDir m_dir;
};

} // namespace testing
