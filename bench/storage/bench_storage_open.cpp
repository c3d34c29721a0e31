// Storage figures: first start (writing VLM.WDB from the embedded copy) and later
// starts (checking and opening both databases), a bank name search over VELM_BRANCH,
// loading a 10,000-row roster, and the code page conversion of 100,000 field texts.
#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_transaction.h"
#include "storage/data_folder.h"
#include "storage/databases.h"
#include "storage/text_conversions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Runs the work once and returns its wall-clock time in milliseconds; nanoseconds are divided by
// 1e6, so 2,500,000 ns gives 2.5.
template <typename Work> double milliseconds(Work &&work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    // Points the data folder at the new, empty temporary folder before anything is opened, so the
    // first open of each database below finds no file and times a first start.
    setDataDirectoryOverride(folder.path());

    // The VLM.WDB figures need the embedded copy in the resources; without it only the roster and
    // conversion figures are printed.
    if (QFile::exists(QStringLiteral(":/bankdir/VLM.WDB"))) {
        CppSQLite3DB directory;
        const double firstStart = milliseconds([&] { openDirectoryDatabase(directory); });
        std::printf("first start, VLM.WDB written and opened: %.1f ms (%lld bytes)\n", firstStart,
                    QFile(directoryDatabasePath()).size());
        // Closing and reopening the same object makes the second timing a later start on the file
        // the first call just wrote.
        directory.close();
        std::printf("later start, VLM.WDB checked and opened: %.2f ms\n",
                    milliseconds([&] { openDirectoryDatabase(directory); }));
        int found = 0;
        const double search = milliseconds([&] {
            // The pattern matches any branch name containing 支行 anywhere, so the query reads the
            // whole table.
            CppSQLite3Statement statement = directory.prepare("SELECT * FROM VELM_BRANCH WHERE branch_name LIKE ?;");
            statement.bindText(1, QStringLiteral("%支行%"));
            for (CppSQLite3Query cursor = statement.query(); !cursor.atEnd(); cursor.next()) {
                // Both columns are fetched per row so the figure includes reading text, not just
                // stepping the cursor; found counts the rows.
                cursor.text("branch_no");
                cursor.text("branch_name");
                ++found;
            }
        });
        std::printf("branch name search: %.1f ms for %d rows read\n", search, found);
    } else {
        std::printf("the bank directory is not compiled into this build: VLM.WDB figures skipped\n");
    }

    CppSQLite3DB roster;
    std::printf("first start, ROSTER.WDB created: %.1f ms\n", milliseconds([&] { openRosterDatabase(roster); }));
    roster.close();
    std::printf("later start, ROSTER.WDB opened: %.2f ms\n", milliseconds([&] { openRosterDatabase(roster); }));

    constexpr int rosterRows = 10000;
    const double fill = milliseconds([&] {
        // All 10,000 inserts share one transaction, committed once, and one prepared statement,
        // rebound for each row.
        CppSQLite3Transaction transaction(roster);
        CppSQLite3Statement insert = roster.prepare("INSERT INTO VELM_PAYMENT(account, name, banktype, headofficename, "
                                                    "headofficeNO, branchname, branchNO, money, purpose, accounttype)"
                                                    " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?);");
        for (int i = 0; i < rosterRows; ++i) {
            // The account is 6222 and i padded to 15 digits: i = 42 gives 6222000000000000042.
            insert.bindText(1, QStringLiteral("6222%1").arg(i, 15, 10, QLatin1Char('0')));
            insert.bindText(2, QStringLiteral("收款单位%1有限公司").arg(i));
            insert.bindText(3, QStringLiteral("他行"));
            insert.bindText(4, QStringLiteral("中国建设银行"));
            insert.bindText(5, QStringLiteral("105100000017"));
            // Branch names repeat every 300 rows; branch numbers are 105 and i in nine digits, i =
            // 7 giving 105000000007.
            insert.bindText(6, QStringLiteral("中国建设银行某某支行%1").arg(i % 300));
            insert.bindText(7, QStringLiteral("105%1").arg(i, 9, 10, QLatin1Char('0')));
            insert.bindText(8, QStringLiteral("1000.00"));
            insert.bindText(9, QStringLiteral("货款"));
            insert.bindText(10, QStringLiteral("普通"));
            insert.execute();
        }
        transaction.commit();
    });
    std::printf("roster of %d rows inserted in one transaction: %.1f ms\n", rosterRows, fill);
    // The character count sums every column of every row, so the timed loop must actually read all
    // ten texts.
    qint64 characters = 0;
    const double load = milliseconds([&] {
        static const char *const columns[] = {"account",    "name",     "banktype", "headofficename", "headofficeNO",
                                              "branchname", "branchNO", "money",    "purpose",        "accounttype"};
        for (CppSQLite3Query cursor = roster.query("SELECT * FROM VELM_PAYMENT;"); !cursor.atEnd(); cursor.next())
            for (const char *column : columns)
                characters += cursor.text(column).size();
    });
    std::printf("roster of %d rows read column by column: %.1f ms (%lld characters)\n", rosterRows, load, characters);

    // The 100,000 fields are built before the timer starts, so only trimming and conversion are
    // timed; bytes sums the converted sizes.
    QStringList fields;
    for (int i = 0; i < 100000; ++i)
        fields << QStringLiteral("收款人%1 备注\r\n").arg(i);
    qint64 bytes = 0;
    const double encode = milliseconds([&] {
        for (const QString &field : fields)
            bytes += wideToAnsi(trimBlanks(field)).size();
    });
    std::printf("100,000 fields trimmed and converted to GB18030: %.1f ms (%lld bytes)\n", encode, bytes);
    return 0;
}
