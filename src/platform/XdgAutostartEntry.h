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

    // Absent, unreadable, Hidden or switched off by the desktop
    // (X-GNOME-Autostart-enabled=false) → not registered, as the session
    // will not start it. Otherwise enabled when it starts this executable or
    // is the user's own command (a shell, env, a script: it starts us its
    // own way); not found when its program is gone or another build's (a
    // program by this executable's file name at another path), link or not.
    LoginItemStatus status() const override;
    // An entry Halvex would have written that no longer starts this
    // executable (its program gone or another build's) is made to start
    // this one: Exec and TryExec change, every other line stays, the
    // desktop's switches among them. Anything else is left byte for byte:
    // the user's own command, and an entry that is a link (a dotfiles
    // folder), whatever it names. True when the entry was rewritten.
    Expected<bool, LoginItemError> followThisExecutable();
    // Written atomically, whole: the desktop never reads half an entry, and
    // the new one is on by both of the desktop's switches. Where the entry
    // is a link, the link is replaced by our own file; what it names is
    // never written.
    Expected<void, LoginItemError> registerItem() override;
    Expected<void, LoginItemError> unregisterItem() override;

private:
    Expected<void, LoginItemError> write(const QByteArray &contents);

    Identity m_identity;
};

} // namespace platform
