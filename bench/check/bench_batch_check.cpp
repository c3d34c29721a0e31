// The batch check over 50,000 transfer entries (a third each at the own bank, real time to
// a head office, normal to a branch of the embedded directory, one in fifty with a fault),
// directory reading included, and over 50,000 payroll entries. Target: under 200 ms.
#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "check/batch_check.h"
#include "storage/cpp_sqlite3_db.h"
#include "storage/data_folder.h"
#include "storage/databases.h"
#include "support/bench_runs.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Also sets the expected fault count: one entry in fifty gives 50,000 / 50 = 1,000 marked rows.
constexpr int kEntries = 50000;

// Inserts one column per header, in the order the column definition gives. The cell order of the
// generated rows depends on this: eight cells for transfers, five for payroll.
void addColumns(BatchListModel &list, const ListColumns &columns)
{
    for (int c = 0; c < columns.count(); ++c)
        list.insertListColumn(c, columns.header(c), Qt::AlignHCenter);
}

// Numbers and names of the directory's tables, a few thousand of each.
std::vector<std::pair<QString, QString>> sampleRows(CppSQLite3DB &db, const char *sql)
{
    std::vector<std::pair<QString, QString>> rows;
    // Adds one pair per result row, made of the query's first two columns: number, then name.
    for (CppSQLite3Query q = db.query(sql); !q.atEnd(); q.next())
        rows.emplace_back(q.text(0), q.text(1));
    return rows;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    // The override is set before the directory is opened, so the directory database is created and
    // read under the temporary folder.
    setDataDirectoryOverride(folder.path());
    CppSQLite3DB directory;
    openDirectoryDatabase(directory);
    const auto banks = sampleRows(directory, "SELECT bank_no, bank_name FROM VELM_BANK;");
    // Branches are capped at 5,000, and the rows below cycle through them with i modulo their
    // count.
    const auto branches = sampleRows(directory, "SELECT branch_no, branch_name FROM VELM_BRANCH LIMIT 5000;");

    BatchListModel transfers;
    addColumns(transfers, transferColumns());
    std::vector<QStringList> rows;
    rows.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        const QString account = QString::number(6222020200000000000LL + i);
        const QString amount = QStringLiteral("%1.25").arg(i % 90000 + 1);
        const QString name = QStringLiteral("某某商贸有限公司%1").arg(i);
        // i % 3 picks the kind of entry. With 0, it is an own-bank entry with empty number, name
        // and mode. With 1, it is real time to a bank from VELM_BANK. With 2, it is normal to a
        // branch from VELM_BRANCH.
        switch (i % 3) {
        case 0:
            rows.push_back({QStringLiteral("行内转账"), account, name, {}, {}, amount, {}, QStringLiteral("货款")});
            break;
        case 1: {
            const auto &bank = banks[size_t(i) % banks.size()];
            rows.push_back({QStringLiteral("跨行转账"), account, name, bank.first, bank.second, amount,
                            QStringLiteral("实时"), QStringLiteral("货款")});
            break;
        }
        default: {
            const auto &branch = branches[size_t(i) % branches.size()];
            rows.push_back({QStringLiteral("跨行转账"), account, name, branch.first, branch.second, amount,
                            QStringLiteral("普通"), QStringLiteral("货款")});
        }
        }
        // The amount is cell 5. Rows with i % 50 == 7 (7, 57, 107, …) get "0.00", which is exactly
        // 1,000 of the 50,000 rows.
        if (i % 50 == 7)
            rows.back()[5] = QStringLiteral("0.00");
    }
    transfers.appendRows(std::move(rows));

    BatchListModel payroll;
    addColumns(payroll, payrollColumns());
    std::vector<QStringList> payrollRows;
    payrollRows.reserve(kEntries);
    // Employee ids cycle modulo 49,000, so E0 through E999 each appear twice. Amounts run from
    // 3000.50 to 7999.50.
    for (int i = 0; i < kEntries; ++i)
        payrollRows.push_back({QStringLiteral("E%1").arg(i % 49000),
                               QString::number(6222020200000000000LL + i),
                               QStringLiteral("员工%1").arg(i),
                               QStringLiteral("%1.50").arg(3000 + i % 5000),
                               {}});
    payroll.appendRows(std::move(payrollRows));

    Runs transferRuns;
    BatchCheckResult transferResult;
    // Runs keeps the figures of all seven runs. Only the result of the last run is checked and
    // printed.
    for (int run = 0; run < 7; ++run)
        transferRuns.time([&] { transferResult = checkTransferBatch(transfers, &directory); });
    Runs payrollRuns;
    BatchCheckResult payrollResult;
    for (int run = 0; run < 7; ++run)
        payrollRuns.time([&] { payrollResult = checkPayrollBatch(payroll); });

    // Only the transfer result is checked: no directory failure and exactly 1,000 marked rows. The
    // payroll count is only printed.
    if (!transferResult.directoryFailure.isEmpty() || transferResult.markedRows != kEntries / 50) {
        std::fprintf(stderr, "unexpected transfer result: %d marked\n", transferResult.markedRows);
        return 1;
    }
    std::printf("transfer check, %d entries, directory included: %s (%d marked)\n", kEntries,
                transferRuns.text().constData(), transferResult.markedRows);
    std::printf("payroll check, %d entries: %s (%d marked)\n", kEntries, payrollRuns.text().constData(),
                payrollResult.markedRows);
    return 0;
}
