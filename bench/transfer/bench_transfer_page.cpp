// Transfer page figures on large batches: "确定" on a list of 50,000 entries
// (duplicate search, append, totals), 导出Excel and 导入Excel of 50,000 entries, "查询"
// over 100,000 entries, and the heap the transfer list (and a full result list) adds
// against the text it holds.
#include "batch/list_columns.h"
#include "batch/list_totals.h"
#include "check/entry_rules.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"
#include "support/bench_data.h"
#include "support/page_bench.h"
#include "transfer/transfer_page.h"

#include <cstdio>

namespace {

using P = CDlgPayment;

// Two rows in three (i % 3 not zero) are other-bank transfers; the rest are in-bank, with the
// fourth, fifth and seventh cells empty. The amount is i % 100000, a point, then i % 100 in two
// digits: i = 12345 gives 12345.45.
QStringList entryRow(int i)
{
    const bool other = i % 3;
    return {other ? QStringLiteral("跨行转账") : QStringLiteral("行内转账"),
            QStringLiteral("62220212%1").arg(i, 11, 10, QLatin1Char('0')),
            QStringLiteral("收款人%1").arg(i % 1000),
            other ? QStringLiteral("10258%1").arg(i % 10000000, 7, 10, QLatin1Char('0')) : QString(),
            other ? QStringLiteral("某某银行股份有限公司第%1支行").arg(i % 500) : QString(),
            QStringLiteral("%1.%2").arg(i % 100000).arg(i % 100, 2, 10, QLatin1Char('0')),
            other ? QStringLiteral("普通") : QString(),
            QStringLiteral("货款")};
}

// When textBytes is given, each cell adds two bytes per QChar, so 货款 adds 4; reserve avoids
// regrowing the vector for large counts.
std::vector<QStringList> entryRows(int count, qint64 *textBytes = nullptr)
{
    std::vector<QStringList> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        rows.push_back(entryRow(i));
        if (textBytes) {
            for (const QString &cell : rows.back())
                *textBytes += cell.size() * qint64(sizeof(QChar));
        }
    }
    return rows;
}

}  // namespace

int main(int argc, char **argv)
{
    // The temporary data folder and the silent prompts stay in place for every block of main.
    PageBenchApp bench(argc, argv);

    // "确定" on a list of 50,000 entries, the new entry going at the end.
    {
        P page;
        page.create();
        page.show();
        // The 50,000 rows go straight into the list, not through the page's buttons, so only the
        // confirms below are timed.
        page.transferList()->appendRows(entryRows(50000));
        Runs runs;
        for (int i = 0; i < 21; ++i) {
            click(page, P::IDC_NEW);
            // Each run fills the fields outside the timer with a fresh account, 99990000 and i in
            // eight digits, that no prefilled row holds.
            setText(page, P::IDC_ACCOUNT, QStringLiteral("99990000%1").arg(i, 8, 10, QLatin1Char('0')));
            setText(page, P::IDC_ACCOUNT_NAME, QStringLiteral("新收款人"));
            setText(page, P::IDC_AMOUNT, QStringLiteral("123.45"));
            setText(page, P::IDC_PURPOSE, QStringLiteral("货款"));
            runs.time([&] {
                // Events are processed inside the timed call so work posted by the click counts
                // toward the figure.
                click(page, P::IDC_CONFIRM);
                QCoreApplication::processEvents();
            });
        }
        Runs find, totals;
        for (int i = 0; i < 21; ++i) {
            const BatchListModel &list = *page.transferList()->listModel();
            // The key none appears in no generated row.
            find.time([&] { findEntry(list, QStringLiteral("none"), QStringLiteral("货款")); });
            totals.time([&] { listTotals(list, transferColumns()); });
        }
        std::printf("  of which duplicate search: %s\n  of which totals: %s\n", find.text().constData(),
                    totals.text().constData());
        std::printf("confirm on 50000 entries: %s (target < 50 ms); %d rows\n", runs.text().constData(),
                    page.transferList()->itemCount());
    }

    // 导出Excel and 导入Excel of 50,000 entries through the page's buttons.
    {
        P page;
        page.create();
        page.show();
        page.transferList()->appendRows(entryRows(50000));
        // The rows were appended directly rather than typed in, and the export button is enabled
        // here before the timed clicks.
        page.enableItem(P::IDC_EXPORT_EXCEL, true);
        benchWorkbookButtons(page, bench.prompts, P::IDC_EXPORT_EXCEL, P::IDC_IMPORT_EXCEL,
                             page.transferList()->itemCount(), bench.data.filePath(QStringLiteral("transfer.xls")));
    }

    // "查询" over 100,000 entries, and the heap the lists add.
    {
        P page;
        page.create();
        page.show();
        // Pending events are processed before the first heap reading so the shown page's own
        // allocations fall in before, not in the list's figure.
        QCoreApplication::processEvents();
        qint64 textBytes = 0;
        const double before = heapMiB();
        page.transferList()->appendRows(entryRows(100000, &textBytes));
        QCoreApplication::processEvents();
        const double listHeap = heapMiB() - before;
        const double text = double(textBytes) / (1024.0 * 1024.0);
        // The target is twice the text plus 20 MiB: 30 MiB of text gives a limit of 80 MiB.
        std::printf("transfer list memory: 100000 entries, text %.1f MiB, heap added %.1f MiB (target <= %.1f MiB)\n",
                    text, listHeap, 2 * text + 20);

        struct Search {
            const char *name;
            int column;
            int match;
            QString text, lower, upper;
        };
        // The exact account is row 12345's: 62220212 and 12345 in eleven digits. The last search,
        // with empty text and bounds, matches every row.
        const Search searches[] = {
            {"account contains \"0212000001\"", P::IDC_SEARCH_ACCOUNT, P::IDC_MATCH_PARTIAL, "0212000001", {}, {}},
            {"account exact", P::IDC_SEARCH_ACCOUNT, P::IDC_MATCH_EXACT, "6222021200000012345", {}, {}},
            {"name contains \"收款人1\"", P::IDC_SEARCH_NAME, P::IDC_MATCH_PARTIAL, "收款人1", {}, {}},
            {"amount 100.00-50000.00", P::IDC_SEARCH_AMOUNT, P::IDC_MATCH_PARTIAL, {}, "100.00", "50000.00"},
            {"name contains \"\" (every row)", P::IDC_SEARCH_NAME, P::IDC_MATCH_PARTIAL, "", {}, {}},
        };
        for (const Search &s : searches) {
            click(page, s.column);
            click(page, s.match);
            // All three fields are set for every search, so the fourth search's amount bounds are
            // cleared again for the fifth.
            setText(page, P::IDC_SEARCH_TEXT, s.text);
            setText(page, P::IDC_AMOUNT_LOWER, s.lower);
            setText(page, P::IDC_AMOUNT_UPPER, s.upper);
            Runs runs;
            // Seven runs per search; the median is the fourth smallest.
            for (int i = 0; i < 7; ++i) {
                runs.time([&] {
                    click(page, P::IDC_SEARCH);
                    QCoreApplication::processEvents();
                });
            }
            std::printf("search over 100000 entries, %s: %s, %d found (target < 30 ms)\n", s.name,
                        runs.text().constData(), page.resultList()->itemCount());
        }
        // Measured from the same starting reading, so it covers the transfer list and the result
        // list left by the last search, which holds every row.
        const double withResults = heapMiB() - before;
        std::printf("transfer list + result list of every entry: heap added %.1f MiB\n", withResults);
    }
    return 0;
}
