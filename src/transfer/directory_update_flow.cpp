/*
 * Carries the update and the restore of the bank directory from the user's choice to the reopened
 * handle. A step that fails or is declined returns false, showing its message where it has one.
 * Only a replaced or restored file leads to reopen and a true result.
 */
#include "transfer/directory_update_flow.h"

#include "directory/bank_list.h"
#include "directory/directory_update.h"
#include "platform/prompts.h"
#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/databases.h"

namespace {

// The handle was open on the replaced file, which stays whole under its old inode: it is
// opened again on the name.
void reopen(QWidget *parent, CppSQLite3DB &directory)
{
    directory.close();
    try {
        openDirectoryDatabase(directory);
    } catch (const CppSQLite3Exception &e) {
        showWarning(parent, e.message());
    }
}

}  // namespace

bool updateBankDirectory(QWidget *parent, CppSQLite3DB &directory)
{
    FileDialogRequest request;
    request.title = QStringLiteral("选择银行公布的行号名单");
    request.filter = QStringLiteral("行号名单(*.xls *.xlsx *.csv *.txt);;所有文件(*)");
    const QString path = prompts().openFileName(parent, request);
    // An empty path is a cancelled choice, so the update ends without a message.
    if (path.isEmpty())
        return false;
    const BankList list = readBankList(path);
    if (!list.ok()) {
        showWarning(parent, bankListProblemsText(list));
        return false;
    }
    QString summary;
    // A directory that cannot be read does not stop the update: the summary says so, and the user
    // can still confirm.
    try {
        summary = directoryChangesText(directoryChangesOf(directory, list));
    } catch (const CppSQLite3Exception &e) {
        summary = QStringLiteral("无法读取现有银行目录（%1）").arg(e.message());
    }
    if (!confirmOk(parent, summary + QStringLiteral("\n\n用此名单替换银行目录？"), MessageIcon::Question,
                   MessageDefault::Cancel))
        return false;
    const QString failure = replaceDirectory(list);
    if (!failure.isEmpty()) {
        showWarning(parent, failure);
        return false;
    }
    // A failed reopen only warns; the file is already replaced, so the result stays true.
    reopen(parent, directory);
    showNotice(parent, QStringLiteral("银行目录已更新"));
    return true;
}

bool restoreBankDirectory(QWidget *parent, CppSQLite3DB &directory)
{
    if (!confirmOk(parent, QStringLiteral("恢复上次更新前的银行目录？"), MessageIcon::Question, MessageDefault::Cancel))
        return false;
    const QString failure = restorePreviousDirectory();
    if (!failure.isEmpty()) {
        showWarning(parent, failure);
        return false;
    }
    reopen(parent, directory);
    showNotice(parent, QStringLiteral("已恢复上次更新前的银行目录"));
    return true;
}
