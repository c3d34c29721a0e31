// The export history at a year's size: recording one export of 50,000 entries, and the check
// of a 50,000-entry batch for payments made already against about 12 million recorded entries
// (240 daily exports of 50,000), half of the batch exported within the window.
// Usage: bench_export_history [EXPORTS]   (240 unless given; fewer for a quick look)

#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "check/batch_check.h"
#include "check/batch_kind.h"
#include "check/export_record.h"
#include "check/repeated_payments.h"
#include "storage/data_folder.h"
#include "storage/export_history.h"
#include "support/bench_data.h"
#include "support/bench_runs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kEntries = 50000;

// Builds a throwaway transfer list from the rows, with the same columns as the checked list, and
// answers the history keys for the transfer kind.
std::vector<QString> keysOf(const std::vector<QStringList> &rows)
{
    BatchListModel list;
    for (int c = 0; c < transferColumns().count(); ++c)
        list.insertListColumn(c, transferColumns().header(c), Qt::AlignHCenter);
    list.appendRows(rows);
    return historyKeys(transferKind(), list);
}

// Answers rows first through first + 49,999. Day d uses d * 50,000 onward, so no two exports share
// an entry.
std::vector<QStringList> rowsFrom(int first)
{
    std::vector<QStringList> rows;
    rows.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i)
        rows.push_back(otherBankTransferRow(first + i));
    return rows;
}

ExportRecord exportOf(const QDateTime &time, std::vector<QString> keys)
{
    ExportRecord record;
    record.time = time;
    record.kind = QStringLiteral("批量转账");
    record.file = QStringLiteral("/exports/day.xls");
    record.sha256 = QString(64, u'0');
    record.count = kEntries;
    record.total = QStringLiteral("0.00");
    record.entryKeys = std::move(keys);
    return record;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The number of exports comes from the first argument, or 240 when none is given.
    const int exports = argc > 1 ? std::atoi(argv[1]) : 240;
    QTemporaryDir dir;
    // The history database is created under the temporary folder.
    setDataDirectoryOverride(dir.path());
    const QDateTime now = QDateTime::currentDateTime();

    Runs record;
    QElapsedTimer build;
    build.start();
    for (int day = 0; day < exports; ++day) {
        std::vector<QString> keys = keysOf(rowsFrom(day * kEntries));
        // Exports are spaced 36 hours apart, and the last one is stamped now. With 240 exports,
        // day 0 lies 239 × 36 = 8,604 hours back, about 358 days.
        const ExportRecord one = exportOf(now.addSecs(-qint64(exports - 1 - day) * 36 * 3600), std::move(keys));
        // Only the first three and the last three recordings are timed. This gives figures for a
        // nearly empty history and a full one; the rest are recorded untimed.
        if (day < 3 || day >= exports - 3)
            record.time([&] { recordExport(one); });
        else
            recordExport(one);
    }
    // The build time covers every export, including making the rows and keys. The size is that of
    // the history database file.
    std::printf("history of %d exports of %d entries (%lld entries) built in %.1f s, %.0f MiB\n", exports, kEntries,
                qlonglong(exports) * kEntries, double(build.elapsed()) / 1000,
                double(QFileInfo(historyDatabasePath()).size()) / (1024.0 * 1024.0));
    std::printf("record one export of %d entries (key hashing included): %s\n", kEntries, record.text().constData());

    // Half the batch went out in the last export, half is new.
    std::vector<QStringList> rows = rowsFrom((exports - 1) * kEntries);
    // Starting at 1,000,000,000 lies far past the 12,000,000 entries recorded by 240 exports, so
    // none of these rows is in the history.
    const std::vector<QStringList> fresh = rowsFrom(1000000000);
    // Overwrites the second half with new rows. Rows 0–24,999 match the last export, and rows
    // 25,000–49,999 do not.
    std::copy(fresh.begin(), fresh.begin() + kEntries / 2, rows.begin() + kEntries / 2);
    BatchListModel list;
    for (int c = 0; c < transferColumns().count(); ++c)
        list.insertListColumn(c, transferColumns().header(c), Qt::AlignHCenter);
    list.appendRows(rows);

    Runs check;
    int marked = 0;
    for (int run = 0; run < 5; ++run) {
        // A fresh result on each run, so marked rows never add up across the five runs.
        BatchCheckResult result;
        check.time([&] { markRepeatedPayments(result, transferKind(), list); });
        marked = result.markedRows;
    }
    std::printf("look for payments made already, %d entries against the history (%d marked): %s (goal < 300 ms "
                "CPU)\n",
                kEntries, marked, check.text().constData());
    // The exit code is 0 only when exactly the exported half, 25,000 rows, was marked.
    return marked == kEntries / 2 ? 0 : 1;
}
