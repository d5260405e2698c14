#pragma once

#include <optional>

#include <sys/types.h>

#include <QString>

namespace platform {

class Logger;

// What the application keeps under the user's home (the store, its
// backups, the settings, crash reports) tells of the user's habits: its
// folders and files are the owner's alone. Only the group's and others'
// rights are ever taken away; the owner's stay as they are, so a file or
// folder made read-only stays read-only. Failures to tighten are logged.

// Creates the folder when missing (its parents are the user's usual folders
// and keep the usual rights) and returns the creation's error.
std::optional<QString> makePrivateFolder(const QString &path, const Logger &log);
// The regular files right in the folder.
void makeFilesPrivate(const QString &folder, const Logger &log);
// A file, or a folder with everything below it; nothing when it is missing.
void makeTreePrivate(const QString &path, const Logger &log);

// From now on, files and folders this process creates are its owner's alone
// (umask 077), whichever code creates them and however often it rewrites
// them. Called first in main, before any thread starts; later calls do
// nothing. No fork handler gives the user's umask back: a program started
// any other way than through DetachedProcess (QProcess, QDesktopServices)
// would keep 077, so the application starts every program through it, and
// opens no address where the desktop has no opener of its own to start.
void keepNewFilesPrivate();
// The umask keepNewFilesPrivate() replaced, the user's own. Programs started
// for the user (a browser, an application) get it back from DetachedProcess,
// so their downloads and documents are made as the user would have them.
// Nothing before keepNewFilesPrivate(): the process's umask is then still the
// user's.
std::optional<mode_t> inheritedUmask();

} // namespace platform
