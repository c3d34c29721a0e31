/*
 * Compares a checked bank list with the current directory and replaces it. directoryChangesOf
 * reads each table into a number-to-name hash and counts added, renamed and removed numbers, each
 * with up to kShownNames names, and directoryChangesText formats the result. replaceDirectory
 * builds the new database under a temporary name, copies the old file to the .previous path,
 * renames the new file over the old one and syncs the folder. restorePreviousDirectory brings the
 * .previous file back.
 */
#include "directory/directory_update.h"

#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/cpp_sqlite3_query.h"
#include "storage/data_folder.h"
#include "storage/databases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kShownNames = 5;

QHash<QString, QString> namesOf(CppSQLite3DB &directory, const char *sql)
{
    QHash<QString, QString> names;
    for (CppSQLite3Query rows = directory.query(sql); !rows.atEnd(); rows.next())
        names.insert(rows.text(0), rows.text(1));
    return names;
}

void note(QStringList &names, const QString &name)
{
    if (names.size() < kShownNames)
        names.append(name);
}

// old is a copy, and each listed number erases its match from it, so whatever is left was removed.
// For example, old {A, B} against the list {A under a new name, C} gives 1 added (C), 1 renamed
// (A) and 1 removed (B).
TableChanges changesOf(QHash<QString, QString> old, const std::vector<DirectoryEntry> &entries)
{
    TableChanges changes;
    for (const DirectoryEntry &entry : entries) {
        const auto found = old.constFind(entry.number);
        if (found == old.constEnd()) {
            ++changes.added;
            note(changes.addedNames, entry.name);
            continue;
        }
        if (*found != entry.name) {
            ++changes.renamed;
            note(changes.renamedNames, *found + QStringLiteral(" → ") + entry.name);
        }
        old.erase(found);
    }
    changes.removed = int(old.size());
    // The removed names come in QHash order, not in the directory's order.
    for (auto it = old.constBegin(); it != old.constEnd() && changes.removedNames.size() < kShownNames; ++it)
        changes.removedNames.append(it.value());
    return changes;
}

QString tableText(const QString &title, const TableChanges &changes)
{
    QString text =
        title
        + QStringLiteral("：新增%1家，撤销%2家，更名%3家").arg(changes.added).arg(changes.removed).arg(changes.renamed);
    const auto names = [&text](const QString &kind, const QStringList &list, int count) {
        if (!list.isEmpty())
            text += QStringLiteral("\n  %1：%2%3").arg(kind, list.join(u'、'), count > list.size() ? "……" : "");
    };
    names(QStringLiteral("新增"), changes.addedNames, changes.added);
    names(QStringLiteral("撤销"), changes.removedNames, changes.removed);
    names(QStringLiteral("更名"), changes.renamedNames, changes.renamed);
    return text;
}

// A rename survives a power cut only once the folder holding it is synced.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool isRegularFile(const QString &path)
{
    struct stat entry {};
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 && S_ISREG(entry.st_mode);
}

// Files an update killed before its rename left behind.
void removeUnfinishedUpdates(const QString &path)
{
    const QFileInfo name(path);
    QDir folder(name.absolutePath());
    // The pattern matches the names the QTemporaryFile in replaceDirectory creates.
    for (const QString &left : folder.entryList({name.fileName() + QStringLiteral(".update-*")}, QDir::Files))
        folder.remove(left);
}

}  // namespace

DirectoryChanges directoryChangesOf(CppSQLite3DB &directory, const BankList &list)
{
    DirectoryChanges changes;
    changes.headOffices = changesOf(namesOf(directory, "SELECT bank_no, bank_name FROM VELM_BANK;"), list.headOffices);
    changes.branches = changesOf(namesOf(directory, "SELECT branch_no, branch_name FROM VELM_BRANCH;"), list.branches);
    return changes;
}

QString directoryChangesText(const DirectoryChanges &changes)
{
    return tableText(QStringLiteral("总行"), changes.headOffices) + u'\n'
           + tableText(QStringLiteral("网点"), changes.branches);
}

QString previousDirectoryPath()
{
    return directoryDatabasePath() + QStringLiteral(".previous");
}

QString replaceDirectory(const BankList &list)
{
    const QString path = directoryDatabasePath();
    removeUnfinishedUpdates(path);
    // Made new under a name nobody else holds, readable by the user alone.
    QTemporaryFile built(path + QStringLiteral(".update-XXXXXX"));
    if (!built.open())
        return QStringLiteral("无法创建新目录：%1").arg(built.errorString());
    // The file is closed so that SQLite opens it by name; QTemporaryFile still removes it when it
    // is destroyed unless autoRemove is turned off.
    built.close();
    try {
        // On a throw, the return destroys built, which removes the half-written file.
        buildDirectoryDatabase(built.fileName(), list.headOffices, list.branches);
    } catch (const std::exception &e) {
        return QStringLiteral("无法写入新目录：%1").arg(QString::fromLocal8Bit(e.what()));
    }
    // The old directory is copied aside first; a link at its name is nobody's directory to keep.
    if (isRegularFile(path) && !writeResourceToFile(path, previousDirectoryPath()))
        return QStringLiteral("无法保留原目录为 %1").arg(previousDirectoryPath());
    // The rename stays within one folder, so it replaces the directory in a single step.
    if (std::rename(QFile::encodeName(built.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return QStringLiteral("无法替换银行目录：%1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    // After the rename the temporary name no longer exists, and this stops QTemporaryFile from
    // trying to remove it.
    built.setAutoRemove(false);
    syncFolder(QFileInfo(path).absolutePath());
    return QString();
}

QString restorePreviousDirectory()
{
    const QString path = directoryDatabasePath();
    const QString previous = previousDirectoryPath();
    // Only a regular file that holdsBankDirectory accepts is ever restored.
    if (!isRegularFile(previous) || !holdsBankDirectory(previous))
        return QStringLiteral("没有可恢复的银行目录（%1）").arg(previous);
    const QByteArray from = QFile::encodeName(previous);
    const QByteArray to = QFile::encodeName(path);
    // Swapped in one step where the file system can; else the previous file replaces the
    // current one, which is then gone.
    const bool swapped =
        isRegularFile(path) && ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0;
    // After this plain rename the .previous name no longer exists either.
    if (!swapped && std::rename(from.constData(), to.constData()) != 0)
        return QStringLiteral("无法恢复银行目录：%1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    syncFolder(QFileInfo(path).absolutePath());
    return QString();
}
