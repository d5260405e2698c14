#include "platform/XdgAutostartEntry.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "platform/DesktopEntry.h"

namespace platform {

namespace {

// Characters that make an Exec argument need quotes.
constexpr QStringView reserved = u" \t\n\"'\\><~|&;$*?#()`";
// Characters escaped with a backslash inside quotes.
constexpr QStringView escapedInQuotes = u"\"`$\\";

QString quoteArgument(const QString &argument)
{
    const bool needsQuotes =
        argument.isEmpty() ||
        std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
    QString out;
    if (needsQuotes)
        out += u'"';
    for (const QChar c : argument) {
        if (needsQuotes && escapedInQuotes.contains(c))
            out += u'\\';
        out += c;
        if (c == u'%')
            out += u'%';
    }
    if (needsQuotes)
        out += u'"';
    return out;
}

// The escapes every string value carries in the file.
QString escapeValue(const QString &value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += u"\\\\";
            break;
        case '\n':
            out += u"\\n";
            break;
        case '\t':
            out += u"\\t";
            break;
        case '\r':
            out += u"\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The executable file a program names, as the session finds it; empty when there is none.
QString executableFile(const QString &program)
{
    const QString path =
        QDir::isAbsolutePath(program) ? program : QStandardPaths::findExecutable(program);
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.isExecutable() ? info.canonicalFilePath()
                                                                   : QString();
}

bool programExists(const QString &program)
{
    return !executableFile(program).isEmpty();
}

// Whom an entry's command starts, told by its program (the first word).
enum class Starter {
    thisExecutable,
    // What a build of ours wrote and no longer starts this one: a program by
    // our file name at another path, or a program that is gone.
    stale,
    // Any other program that runs (a shell, env, a script): the user's way
    // of starting us, theirs to keep.
    usersCommand,
};

Starter starterOf(const QStringList &command, const QString &executable)
{
    const QString program = command.isEmpty() ? QString() : executableFile(command.first());
    if (program.isEmpty())
        return Starter::stale;
    if (program == executableFile(executable))
        return Starter::thisExecutable;
    if (QFileInfo(command.first()).fileName() == QFileInfo(executable).fileName())
        return Starter::stale;
    return Starter::usersCommand;
}

} // namespace

XdgAutostartEntry::XdgAutostartEntry(Identity identity)
    : m_identity(std::move(identity))
{}

XdgAutostartEntry XdgAutostartEntry::forThisApplication()
{
    QString id = QGuiApplication::desktopFileName();
    if (id.endsWith(u".desktop"))
        id.chop(8);
    if (id.isEmpty())
        id = QCoreApplication::applicationName();
    return XdgAutostartEntry({
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/autostart"),
        id,
        QGuiApplication::applicationDisplayName(),
        QCoreApplication::applicationFilePath(),
    });
}

QString XdgAutostartEntry::execValue(const QStringList &arguments)
{
    QStringList quoted;
    for (const QString &argument : arguments)
        quoted << quoteArgument(argument);
    return escapeValue(quoted.join(u' '));
}

QByteArray XdgAutostartEntry::contents() const
{
    const QString text =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=%1\n"
                       "Exec=%2\n"
                       "Terminal=false\n"
                       "X-GNOME-Autostart-enabled=true\n")
            .arg(escapeValue(m_identity.name),
                 execValue({m_identity.executable, QString::fromLatin1(loginLaunchArgument)}));
    return text.toUtf8();
}

QString XdgAutostartEntry::path() const
{
    return m_identity.folder + u'/' + m_identity.id + QStringLiteral(".desktop");
}

LoginItemStatus XdgAutostartEntry::status() const
{
    const std::optional<DesktopEntry> entry = DesktopEntry::load(path(), m_identity.id);
    if (!entry || entry->hidden() || !entry->autostartEnabled())
        return LoginItemStatus::notRegistered;
    return starterOf(entry->commandLine(), m_identity.executable) == Starter::stale
               ? LoginItemStatus::notFound
               : LoginItemStatus::enabled;
}

Expected<bool, LoginItemError> XdgAutostartEntry::followThisExecutable()
{
    // A link is the user's (a dotfiles folder): neither it nor what it names
    // is ours to rewrite.
    const QFileInfo info(path());
    if (info.isSymLink() || !info.exists())
        return false;
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return unexpected(LoginItemError{LoginItemError::writeFailedCode, file.errorString()});
    const QByteArray old = file.readAll();
    file.close();
    const std::optional<DesktopEntry> entry = DesktopEntry::parse(old, m_identity.id, path());
    if (!entry || starterOf(entry->commandLine(), m_identity.executable) != Starter::stale)
        return false;
    if (!programExists(m_identity.executable)) {
        return unexpected(LoginItemError{
            LoginItemError::notFoundCode,
            QStringLiteral("%1 is not an executable file").arg(m_identity.executable)});
    }

    QStringList arguments = entry->commandLine().mid(1);
    if (arguments.isEmpty())
        arguments << QString::fromLatin1(loginLaunchArgument);
    const QString exec = u"Exec=" + execValue(QStringList{m_identity.executable} + arguments);
    QStringList lines = QString::fromUtf8(old).split(u'\n');
    bool inMainGroup = false;
    for (QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'['))
            inMainGroup = trimmed == u"[Desktop Entry]";
        else if (inMainGroup && trimmed.section(u'=', 0, 0).trimmed() == u"Exec")
            line = exec;
        else if (inMainGroup && trimmed.section(u'=', 0, 0).trimmed() == u"TryExec")
            line = u"TryExec=" + escapeValue(m_identity.executable);
    }
    const auto written = write(lines.join(u'\n').toUtf8());
    if (!written)
        return unexpected(written.error());
    return true;
}

Expected<void, LoginItemError> XdgAutostartEntry::registerItem()
{
    if (!QDir::isAbsolutePath(m_identity.executable) || !programExists(m_identity.executable)) {
        return unexpected(LoginItemError{
            LoginItemError::notFoundCode,
            QStringLiteral("%1 is not an executable file").arg(m_identity.executable)});
    }
    return write(contents());
}

Expected<void, LoginItemError> XdgAutostartEntry::write(const QByteArray &contents)
{
    // A failure here shows in the file's own error below.
    QDir().mkpath(m_identity.folder);
    // A new file beside the entry, renamed over it: the desktop never reads
    // half an entry, and where the entry is a link the link itself is
    // replaced, never the file it names (QSaveFile would write through it).
    QTemporaryFile file(path() + QStringLiteral(".XXXXXX"));
    // The user's session alone reads it.
    if (!file.open() || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(contents) != contents.size() || !file.flush())
        return unexpected(LoginItemError{LoginItemError::writeFailedCode, file.errorString()});
    // On disk before its name is the entry's; a file system that cannot is no failure.
    static_cast<void>(::fsync(file.handle()));
    std::error_code failed;
    std::filesystem::rename(QFile::encodeName(file.fileName()).constData(),
                            QFile::encodeName(path()).constData(), failed);
    if (failed) {
        return unexpected(LoginItemError{LoginItemError::writeFailedCode,
                                         QString::fromStdString(failed.message())});
    }
    // Its name is the entry's now.
    file.setAutoRemove(false);
    return {};
}

Expected<void, LoginItemError> XdgAutostartEntry::unregisterItem()
{
    QFile file(path());
    if (!file.exists() || file.remove())
        return {};
    return unexpected(LoginItemError{LoginItemError::writeFailedCode, file.errorString()});
}

} // namespace platform
