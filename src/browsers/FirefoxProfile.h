#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace halvex::firefoxProfile {

// Where a running Firefox keeps its profile, and whether the profile
// switches its accessibility off. Only read, and only as the user's own
// files (platform/UserFiles.h): a profile is never written, and nothing is
// read through a link of another owner.

// The folders that hold the profiles.ini of Firefox's profiles, under the
// user's configuration folder (where newer versions keep them) and home.
QStringList profileRoots(const QString &home, const QString &configHome);
// The profile folder of the Firefox process: the one it was started with
// ("--profile <folder>" among its arguments), else the profile listed in a
// profiles.ini under `roots` whose lock names the process, as Firefox's lock
// of a profile it runs with does. Nothing when none can be told.
std::optional<QString> folderOf(qint32 processIdentifier, const QStringList &arguments,
                                const QStringList &roots);
// Whether the profile's preferences switch accessibility off:
// "accessibility.force_disabled" at 1, where user.js, which Firefox applies
// over prefs.js as it starts, has the last word.
bool switchesAccessibilityOff(const QString &folder);
// Both, for a Firefox process of the user's, in the user's folders.
bool accessibilitySwitchedOff(qint32 processIdentifier);

} // namespace halvex::firefoxProfile
