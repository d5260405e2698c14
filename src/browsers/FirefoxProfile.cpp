/*
 * Finds a running Firefox's profile folder and reads whether that profile forces accessibility
 * off. accessibilitySwitchedOff reads the process arguments and hands them to folderOf. folderOf
 * takes a --profile argument, or else matches the lock link of each profile listed in a
 * profiles.ini under the roots. switchesAccessibilityOff then reads the setting from user.js, and
 * from prefs.js when user.js does not set it. Files and links are read only through the
 * platform/UserFiles helpers, and any read that gives nothing ends in nothing or false rather than
 * an error.
 */
#include "browsers/FirefoxProfile.h"

#include <QDir>
#include <QRegularExpression>

#include "platform/UserFiles.h"

namespace halvex::firefoxProfile {

namespace {

// A profile's preferences run to a few hundred kilobytes.
constexpr qint64 maximumFileSize = 16 << 20;

// The folders of the profiles a profiles.ini lists, in its order.
QStringList listedProfiles(const QString &root)
{
    // When the read gives nothing, no profiles are listed.
    const std::optional<QByteArray> ini =
        platform::readUserFile(root + QStringLiteral("/profiles.ini"), maximumFileSize);
    if (!ini)
        return {};
    QStringList folders;
    QString path;
    bool relative = true;
    // Each section's Path is flushed at the next header or at the end. A relative one (IsRelative
    // absent or anything but 0) is joined to the root; e.g. Path=abc.default under root R gives
    // R/abc.default. Both fields then reset, so one section's settings never carry into the next.
    const auto closeSection = [&] {
        if (!path.isEmpty())
            folders << (relative ? root + u'/' + path : path);
        path.clear();
        relative = true;
    };
    for (const QByteArray &raw : ini->split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) {
            closeSection();
            continue;
        }
        // A line with no '=', or one that starts with it and so has an empty key, is skipped; keys
        // other than Path and IsRelative are ignored.
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QStringView key = QStringView(line).left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == u"Path")
            path = value;
        else if (key == u"IsRelative")
            relative = value != u"0";
    }
    // The last section has no header after it, so it is closed here.
    closeSection();
    return folders;
}

// The value of "accessibility.force_disabled" the file sets last.
std::optional<int> forceDisabled(const QString &path)
{
    // Matches only lines that begin, after spaces, with user_pref for this exact name, and
    // captures a possibly negative integer; the multiline option makes ^ anchor at each line, so
    // commented-out lines do not count.
    static const QRegularExpression setting(
        QStringLiteral(
            R"(^\s*user_pref\s*\(\s*"accessibility\.force_disabled"\s*,\s*(-?\d+)\s*\))"),
        QRegularExpression::MultilineOption);
    const std::optional<QByteArray> text = platform::readUserFile(path, maximumFileSize);
    if (!text)
        return std::nullopt;
    std::optional<int> value;
    // Each match overwrites the one before, so the last setting in the file wins; a file with no
    // such line gives nothing.
    for (auto it = setting.globalMatch(QString::fromUtf8(*text)); it.hasNext();)
        value = it.next().captured(1).toInt();
    return value;
}

} // namespace

QStringList profileRoots(const QString &home, const QString &configHome)
{
    // The configuration root comes first, with home/.config used when XDG_CONFIG_HOME is empty;
    // e.g. home /h and no config home gives /h/.config/mozilla/firefox, then /h/.mozilla/firefox.
    return {(configHome.isEmpty() ? home + QStringLiteral("/.config") : configHome) +
                QStringLiteral("/mozilla/firefox"),
            home + QStringLiteral("/.mozilla/firefox")};
}

std::optional<QString> folderOf(qint32 processIdentifier, const QStringList &arguments,
                                const QStringList &roots)
{
    // Index 0 is the program, and the bound leaves room for the value after the flag, so a
    // trailing flag is ignored. The first flag found decides: an absolute folder is cleaned and
    // returned, while a relative one ends the search with nothing and skips the lock lookup.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] != u"--profile" && arguments[i] != u"-profile")
            continue;
        // One given relative to where it was started from is not looked for.
        if (QDir::isAbsolutePath(arguments[i + 1]))
            return QDir::cleanPath(arguments[i + 1]);
        return std::nullopt;
    }
    // Firefox's lock is a link to "<address>:+<process>".
    const QString lockedBy = QStringLiteral(":+%1").arg(processIdentifier);
    // Otherwise the first listed profile, across the roots in order, whose lock text ends in
    // ":+<pid>" is taken; e.g. process 4242 matches a lock ending ":+4242".
    for (const QString &root : roots) {
        for (const QString &folder : listedProfiles(root)) {
            const std::optional<QString> lock =
                platform::userLinkText(folder + QStringLiteral("/lock"));
            if (lock && lock->endsWith(lockedBy))
                return QDir::cleanPath(folder);
        }
    }
    return std::nullopt;
}

bool switchesAccessibilityOff(const QString &folder)
{
    // user.js is read first and decides whenever it sets the value; prefs.js is read only when it
    // does not.
    std::optional<int> value = forceDisabled(folder + QStringLiteral("/user.js"));
    if (!value)
        value = forceDisabled(folder + QStringLiteral("/prefs.js"));
    // Only exactly 1 counts; 0, any other number or no setting at all means not switched off.
    return value == 1;
}

bool accessibilitySwitchedOff(qint32 processIdentifier)
{
    const std::optional<QStringList> arguments = platform::userProcessArguments(processIdentifier);
    // A process whose arguments cannot be read is taken as not switched off.
    if (!arguments)
        return false;
    const std::optional<QString> folder =
        folderOf(processIdentifier, *arguments,
                 profileRoots(QDir::homePath(), qEnvironmentVariable("XDG_CONFIG_HOME")));
    // A profile that cannot be found is likewise not switched off.
    return folder && switchesAccessibilityOff(*folder);
}

} // namespace halvex::firefoxProfile
