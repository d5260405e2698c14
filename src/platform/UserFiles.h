#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Reading what belongs to the user who runs us, and nothing else: a file or
// link of another owner, a link where a file is looked for, or another
// user's process is never read, so nobody can steer a read through a link
// of theirs. Nothing here writes.

// The bytes of a regular file of the user's, up to `maximumSize`, opened
// without following a link at its last step; nothing for a link, a file of
// another owner, anything but a regular file, or one larger.
std::optional<QByteArray> readUserFile(const QString &path, qint64 maximumSize);
// The text of a link of the user's, not followed; nothing for anything else.
std::optional<QString> userLinkText(const QString &path);
// What a process of the user's was started with, the program first;
// nothing for another user's process or one that has gone.
std::optional<QStringList> userProcessArguments(qint32 processIdentifier);

} // namespace platform
