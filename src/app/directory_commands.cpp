/*
 * Runs the two bank directory commands for scripts. The update reads the bank list, prints its
 * problems or the changes it makes to the current directory, and replaces the directory unless the
 * run is a dry run. The restore brings the earlier directory back. runDirectoryCommand picks
 * between the two.
 */
#include "app/directory_commands.h"

#include "directory/bank_list.h"
#include "directory/directory_update.h"
#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/databases.h"

#include <QTextStream>

namespace {

enum ExitCode { Done = 0, Refused = 1, Unreadable = 2 };

int runUpdate(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    const BankList list = readBankList(line.files.at(0));
    if (!list.ok()) {
        err << bankListProblemsText(list) << Qt::endl;
        // An empty failure means the file was read but its entries have problems, so the exit is
        // Refused (1). A non-empty failure means the file could not be read, so the exit is
        // Unreadable (2).
        return list.failure.isEmpty() ? Refused : Unreadable;
    }
    try {
        CppSQLite3DB directory;
        openDirectoryDatabase(directory);
        out << directoryChangesText(directoryChangesOf(directory, list)) << Qt::endl;
    } catch (const CppSQLite3Exception &e) {
        // Failing to read the existing directory does not stop the update. The note goes to out,
        // and the list still replaces the directory.
        out << QStringLiteral("无法读取现有银行目录（%1），将以名单替换").arg(e.message()) << Qt::endl;
    }
    // A dry run ends here, after the comparison and before replaceDirectory, so nothing is
    // changed.
    if (line.dryRun)
        return Done;
    const QString failure = replaceDirectory(list);
    if (!failure.isEmpty()) {
        err << failure << Qt::endl;
        return Refused;
    }
    out << QStringLiteral("银行目录已更新：%1家总行，%2个网点").arg(list.headOffices.size()).arg(list.branches.size())
        << Qt::endl;
    return Done;
}

int runRestore(QTextStream &out, QTextStream &err)
{
    const QString failure = restorePreviousDirectory();
    if (!failure.isEmpty()) {
        err << failure << Qt::endl;
        return Refused;
    }
    out << QStringLiteral("已恢复上次更新前的银行目录") << Qt::endl;
    return Done;
}

}  // namespace

int runDirectoryCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    // Any command other than DirectoryUpdate runs the restore.
    return line.command == Command::DirectoryUpdate ? runUpdate(line, out, err) : runRestore(out, err);
}
