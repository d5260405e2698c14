#pragma once

#include <QStringList>

#include "platform/LoginItem.h"

namespace platform {

// A login item as the desktop's session starts it: a desktop entry in the
// user's autostart folder whose Exec line runs the executable with the
// login-launch argument.
class XdgAutostartEntry final : public LoginItem {
public:
    struct Identity {
        QString folder;     // the autostart folder
        QString id;         // the file's name without ".desktop"
        QString name;       // shown by the desktop's startup-applications settings
        QString executable; // absolute path
    };

    explicit XdgAutostartEntry(Identity identity);

    // "$XDG_CONFIG_HOME/autostart/<desktop file name>.desktop" for this
    // process's executable.
    static XdgAutostartEntry forThisApplication();

    // An Exec value running exactly these arguments: each quoted where the
    // Desktop Entry rules ask it, with "%" doubled and the value's own
    // escapes applied.
    static QString execValue(const QStringList &arguments);
    // The whole file's text.
    QByteArray contents() const;
    QString path() const;

    // Present and starting this executable → enabled; absent, unreadable,
    // Hidden or switched off by the desktop (X-GNOME-Autostart-enabled=false)
    // → not registered, as the session will not start it; present but its
    // program gone or another one (a build at another path) → not found.
    LoginItemStatus status() const override;
    // An entry that starts another program (left by a build at another
    // path, or whose program is gone) is made to start this executable;
    // every other line stays, the desktop's switches among them. Nothing
    // happens without an entry or with one that starts this executable
    // already. True when the entry was rewritten.
    Expected<bool, LoginItemError> followThisExecutable();
    // Written atomically, whole: the desktop never reads half an entry, and
    // the new one is on by both of the desktop's switches.
    Expected<void, LoginItemError> registerItem() override;
    Expected<void, LoginItemError> unregisterItem() override;

private:
    // The entry's command starts this executable: the same file, whichever
    // path or link names it.
    bool startsThisExecutable(const QStringList &command) const;
    Expected<void, LoginItemError> write(const QByteArray &contents);

    Identity m_identity;
};

} // namespace platform
