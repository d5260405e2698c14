/*
 * Tightens the rights on the application's folders and files by removing every group and others
 * permission bit, leaving the owner's bits alone. It also records the umask replaced at startup,
 * so that started programs can get it back. The three make-private functions share
 * takeAwayOthersRights, which logs failures instead of returning them. Only makePrivateFolder
 * reports an error, and only a creation error.
 */
#include "platform/PrivateFiles.h"

#include <atomic>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

#include <QFile>

#include "platform/Log.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

fs::path fsPath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

void takeAwayOthersRights(const fs::path &path, const Logger &log)
{
    constexpr fs::perms others = fs::perms::group_all | fs::perms::others_all;
    std::error_code error;
    // When the mode already lacks group and others bits, nothing is written, so a path that is
    // already private costs no permission change.
    const fs::perms current = fs::status(path, error).permissions();
    if (!error && (current & others) == fs::perms::none)
        return;
    if (!error)
        fs::permissions(path, others, fs::perm_options::remove, error);
    if (error)
        log.error("could not make %s private: %s",
                  {QFile::decodeName(path.c_str()), QString::fromStdString(error.message())});
}

// -1 until keepNewFilesPrivate() records it.
std::atomic<int> recordedUmask = -1;

} // namespace

std::optional<QString> makePrivateFolder(const QString &path, const Logger &log)
{
    const fs::path folder = fsPath(path);
    std::error_code error;
    if (!fs::exists(folder, error)) {
        // Parents are created with the process's current umask; only the last folder is tightened
        // below.
        fs::create_directories(folder.parent_path(), error);
        if (!error)
            fs::create_directory(folder, error);
        if (error)
            return QString::fromStdString(error.message());
    }
    // An existing path that is not a folder is left as it is and still reported as success.
    if (fs::is_directory(folder, error))
        takeAwayOthersRights(folder, log);
    return std::nullopt;
}

void makeFilesPrivate(const QString &folder, const Logger &log)
{
    std::error_code error;
    // An error opening or stepping through the folder ends the walk without a log; a file whose
    // type cannot be read is skipped.
    for (fs::directory_iterator it(fsPath(folder), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code fileError;
        if (it->is_regular_file(fileError))
            takeAwayOthersRights(it->path(), log);
    }
}

void makeTreePrivate(const QString &path, const Logger &log)
{
    const fs::path root = fsPath(path);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(root, error);
    // A link is left alone: what it points to may not be ours.
    if (error || !(fs::is_regular_file(status) || fs::is_directory(status)))
        return;
    takeAwayOthersRights(root, log);
    if (!fs::is_directory(status))
        return;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code entryError;
        const fs::file_status entry = it->symlink_status(entryError);
        // Links inside the tree are neither changed nor followed, since the iterator by default
        // does not descend into linked folders.
        if (!entryError && (fs::is_regular_file(entry) || fs::is_directory(entry)))
            takeAwayOthersRights(it->path(), log);
    }
}

void keepNewFilesPrivate()
{
    static const bool kept = [] {
        // The lambda runs once per process; umask returns the previous mask, which is kept as the
        // user's own for DetachedProcess.
        recordedUmask = int(::umask(077));
        return true;
    }();
    static_cast<void>(kept);
}

std::optional<mode_t> inheritedUmask()
{
    const int recorded = recordedUmask;
    return recorded < 0 ? std::nullopt : std::optional<mode_t>(mode_t(recorded));
}

} // namespace platform
