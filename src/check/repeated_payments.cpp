/*
 * For each list row, looks up the latest export of its history key within the last
 * duplicatePaymentDays days, and adds a possible-repeat reason to each row that has one. The new
 * reasons are merged into result.problems by row, after each row's existing reasons.
 * result.markedRows is then recounted over the merged list. A history read error goes into
 * result.historyFailure and leaves the problems untouched.
 */
#include "check/repeated_payments.h"

#include "batch/batch_list_model.h"
#include "check/batch_check.h"
#include "check/batch_kind.h"
#include "check/export_record.h"
#include "exchange/exchange_tables.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/export_history.h"

#include <QFileInfo>

void markRepeatedPayments(BatchCheckResult &result, const BatchKind &kind, const BatchListModel &list)
{
    // A setting of 0 days turns the look off, and with no rows or no history the result stays as
    // it was.
    const int days = duplicatePaymentDays();
    if (days == 0 || list.rowCount() == 0 || !exportHistoryExists())
        return;
    std::vector<std::optional<ExportRecord>> exported;
    try {
        exported = latestExportsOf(
            QString::fromUtf16(kind.exchange.baseName), size_t(list.rowCount()),
            [&kind, &list](size_t row) { return historyKey(kind, list, int(row)); },
            QDateTime::currentDateTime().addDays(-days));
    } catch (const CppSQLite3Exception &e) {
        result.historyFailure = e.message();
        return;
    }
    // Both lists run by row: the new reasons go after each row's others.
    std::vector<EntryProblem> merged;
    merged.reserve(result.problems.size());
    size_t next = 0;
    int markedRows = 0;
    const int column = kind.historyKey.front();
    for (int row = 0; row < list.rowCount(); ++row) {
        const size_t before = merged.size();
        // Reasons are taken from the front of result.problems only while their row matches the
        // current one, so they are read as sorted by row.
        while (next < result.problems.size() && result.problems[next].row == row)
            merged.push_back(std::move(result.problems[next++]));
        if (const std::optional<ExportRecord> &past = exported[size_t(row)])
            merged.push_back(
                {row, column,
                 QStringLiteral("可能重复付款：%1 已导出（%2）")
                     .arg(past->time.toString(QStringLiteral("yyyy-MM-dd")), QFileInfo(past->file).fileName())});
        // A row counts once however many reasons it has: old reasons on row 0 and a repeat on row
        // 2 give 2.
        if (merged.size() > before)
            ++markedRows;
    }
    result.problems = std::move(merged);
    result.markedRows = markedRows;
}
