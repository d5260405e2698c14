#include "platform/XdgAutostartEntry.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStandardPaths>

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
    if (!startsThisExecutable(entry->commandLine()))
        return LoginItemStatus::notFound;
    return LoginItemStatus::enabled;
}

bool XdgAutostartEntry::startsThisExecutable(const QStringList &command) const
{
    if (command.isEmpty())
        return false;
    const QString program = executableFile(command.first());
    return !program.isEmpty() && program == executableFile(m_identity.executable);
}

Expected<bool, LoginItemError> XdgAutostartEntry::followThisExecutable()
{
    QFile file(path());
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        return unexpected(LoginItemError{LoginItemError::writeFailedCode, file.errorString()});
    const QByteArray old = file.readAll();
    file.close();
    const std::optional<DesktopEntry> entry = DesktopEntry::parse(old, m_identity.id, path());
    if (!entry || startsThisExecutable(entry->commandLine()))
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
    // A failure here shows in the save file's own error below.
    QDir().mkpath(m_identity.folder);
    QSaveFile file(path());
    const bool opened = file.open(QIODevice::WriteOnly);
    // The user's session alone reads it; an earlier file's rights would carry over otherwise.
    if (opened)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (!opened || file.write(contents) < 0 || !file.commit())
        return unexpected(LoginItemError{LoginItemError::writeFailedCode, file.errorString()});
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
