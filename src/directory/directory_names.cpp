#include "directory/directory_names.h"

#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"

namespace {

// The wanted numbers as one JSON array, bound as a single parameter: SQLite then keeps
// them in an index of its own while it walks the table once.
QString jsonArray(const QSet<QString> &texts)
{
    QString json = QStringLiteral("[");
    for (const QString &text : texts) {
        if (json.size() > 1)
            json += u',';
        json += u'"';
        for (QChar c : text) {
            if (c == u'"' || c == u'\\')
                json += u'\\';
            if (c.unicode() < 0x20)
                json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                json += c;
        }
        json += u'"';
    }
    return json + u']';
}

void readNames(CppSQLite3DB &directory, const char *sql, const QSet<QString> &wanted, ClearingNames &names)
{
    if (wanted.isEmpty())
        return;
    CppSQLite3Statement statement = directory.prepare(sql);
    statement.bindText(1, jsonArray(wanted));
    for (CppSQLite3Query rows = statement.query(); !rows.atEnd(); rows.next())
        names.emplace(rows.text(0), rows.text(1));
}

}  // namespace

DirectoryNames directoryNamesOf(CppSQLite3DB *directory, const QSet<QString> &headOfficeNumbers,
                                const QSet<QString> &branchNumbers)
{
    DirectoryNames names;
    if (!directory || !directory->isOpen()) {
        names.failure = QStringLiteral("银行目录未打开");
        return names;
    }
    try {
        if (!directory->hasTable(QStringLiteral("VELM_BANK")) || !directory->hasTable(QStringLiteral("VELM_BRANCH"))) {
            names.failure = QStringLiteral("银行目录中没有VELM_BANK或VELM_BRANCH表");
            return names;
        }
        readNames(*directory,
                  "SELECT bank_no, bank_name FROM VELM_BANK WHERE bank_no IN (SELECT value FROM json_each(?));",
                  headOfficeNumbers, names.headOffices);
        readNames(*directory,
                  "SELECT branch_no, branch_name FROM VELM_BRANCH WHERE branch_no IN (SELECT value FROM json_each(?));",
                  branchNumbers, names.branches);
        names.read = true;
    } catch (const CppSQLite3Exception &e) {
        names = DirectoryNames();
        names.failure = e.message();
    }
    return names;
}
