#include "storage/data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString &dataDirectoryOverride()
{
    static QString directory;
    return directory;
}

// Takes the group's and others' permissions from the regular file `name` in the open folder
// `folder`. A link is skipped, never followed; so is anything else that is not a regular file.
void tightenFile(int folder, const char *name)
{
    struct stat entry;
    if (::fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(entry.st_mode)
        || (entry.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return;
    // Changed through a descriptor of the file itself, so that an entry swapped for a link
    // after the look above is not followed either.
    const int file = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return;
    struct stat opened;
    if (::fstat(file, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_ino == entry.st_ino)
        ::fchmod(file, opened.st_mode & S_IRWXU);
    ::close(file);
}

// Leaves the folder and the regular files in it to the user alone: payroll data is nobody
// else's business on a shared machine. The folder is opened as named (the user may have
// linked it elsewhere); links inside it are not followed. False when there is no folder.
bool tightenFolder(const QString &directory)
{
    const int folder = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    struct stat status;
    if (::fstat(folder, &status) == 0 && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::fchmod(folder, status.st_mode & S_IRWXU);
    // The listing gets a descriptor of its own; `folder` stays for the look-ups.
    const int listed = ::dup(folder);
    if (DIR *entries = listed >= 0 ? ::fdopendir(listed) : nullptr) {
        while (const dirent *entry = ::readdir(entries))
            tightenFile(folder, entry->d_name);
        ::closedir(entries);
    } else if (listed >= 0) {
        ::close(listed);
    }
    ::close(folder);
    return true;
}

// Creates the folder readable by the user alone (its parents as usual) and tightens it and
// its files the first time this process uses it; a folder that could not be made is tried
// again at the next use.
void preparePrivateFolder(const QString &directory)
{
    static QMutex mutex;
    static QSet<QString> prepared;
    const QMutexLocker lock(&mutex);
    if (prepared.contains(directory))
        return;
    QDir().mkpath(QFileInfo(directory).path());
    ::mkdir(QFile::encodeName(directory).constData(), S_IRWXU);
    if (tightenFolder(directory))
        prepared.insert(directory);
}

// The path of `name` in the data folder, the file created empty and private when nothing is
// there yet, so that QSettings, which keeps the permissions of a file it rewrites, keeps these.
QString privateSettingsFile(const QString &name)
{
    const QString path = dataDirectory() + u'/' + name;
    createPrivateFile(path);
    return path;
}

}  // namespace

void setDataDirectoryOverride(const QString &directory)
{
    dataDirectoryOverride() = directory;
}

QString dataDirectory()
{
    QString directory = dataDirectoryOverride();
    if (directory.isEmpty())
        directory = qEnvironmentVariable("VELMORA_DATA_DIR");
    if (directory.isEmpty())
        directory = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/velmora");
    directory = QDir(directory).absolutePath();
    preparePrivateFolder(directory);
    return directory;
}

void createPrivateFile(const QString &path)
{
    // O_EXCL: an entry already there, a link included, is neither followed nor changed.
    const int file =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file >= 0)
        ::close(file);
}

QString rosterDatabasePath()
{
    return dataDirectory() + QStringLiteral("/ROSTER.WDB");
}

QString directoryDatabasePath()
{
    return dataDirectory() + QStringLiteral("/VLM.WDB");
}

QString columnWidthsFile()
{
    return privateSettingsFile(QStringLiteral("columns.ini"));
}

QString recentFoldersFile()
{
    return privateSettingsFile(QStringLiteral("folders.ini"));
}
