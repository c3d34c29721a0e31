/*
 * Turns a roster's storage failures into the text the user reads: a busy lock gets a fixed
 * try-again message, and an unreadable file gets a message that names it, what SQLite found and
 * where it was set aside.
 */
#include "storage/roster_failure.h"

#include "storage/cpp_sqlite3_exception.h"

#include <QDir>

#include <sqlite3.h>

QString rosterFailureMessage(const CppSQLite3Exception &failure)
{
    if (failure.busy())
        return QStringLiteral("账户名册正被其他程序使用，请稍后再试。");
    return failure.message();
}

QString damagedRosterMessage(const CppSQLite3Exception &failure, const QString &path, const QString &asidePath)
{
    // Only SQLITE_NOTADB is reported as "not a database file"; every other code is reported as a
    // damaged database file.
    const QString found =
        failure.code() == SQLITE_NOTADB ? QStringLiteral("不是数据库文件") : QStringLiteral("数据库文件已损坏");
    // Paths pass through toNativeSeparators, so the user sees the platform's own separators.
    const QString what = QStringLiteral("账户名册文件“%1”无法读取：%2（%3）。")
                             .arg(QDir::toNativeSeparators(path), found, failure.message());
    if (asidePath.isEmpty())
        return what + QStringLiteral("无法将它改名移开，文件保持原样，本次不能使用账户名册。");
    return what
           + QStringLiteral("原文件已改名为“%1”保留，并已新建空的账户名册。").arg(QDir::toNativeSeparators(asidePath));
}
