// Payroll page figures on large batches: "确定" on a list of 50,000 entries (checks,
// employee-id test, append, totals), "删除" of 10,000 selected entries out of 50,000 and
// its 撤销 and 重做,
// and 导出Excel and 导入Excel of 50,000 entries.
#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "batch/list_totals.h"
#include "check/payroll_entry.h"
#include "payroll/payroll_page.h"
#include "platform/list_ctrl.h"
#include "support/page_bench.h"

#include <QItemSelection>
#include <QKeyEvent>

#include <cstdio>

namespace {

using P = CDlgDaifa;

constexpr int kEntries = 50000;

// Builds five cells per row: an id such as E000042, 62220212 followed by 11 digits, a name cycling
// through 1,000 values, and an amount. For i = 7 the amount is "1007.07". Every fourth row, where
// i % 4 == 0, gets the remark 奖金.
std::vector<QStringList> payrollRows(int count)
{
    std::vector<QStringList> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        rows.push_back({QStringLiteral("E%1").arg(i, 6, 10, QLatin1Char('0')),
                        QStringLiteral("62220212%1").arg(i, 11, 10, QLatin1Char('0')),
                        QStringLiteral("员工%1").arg(i % 1000),
                        QStringLiteral("%1.%2").arg(1000 + i % 49000).arg(i % 100, 2, 10, QLatin1Char('0')),
                        i % 4 ? QString() : QStringLiteral("奖金")});
    }
    return rows;
}

// A page in idle mode holding count entries.
void fill(P &page, int count)
{
    // Replaces the whole list in one call, then clicks IDC_CANCEL.
    page.payrollList()->replaceRows(payrollRows(count));
    click(page, P::IDC_CANCEL);
}

// Selects the rows in one step, as a user's selection stands when 删除 is pressed.
void selectRows(CListCtrl *list, const std::vector<int> &rows)
{
    QItemSelection selection;
    // Each row's range spans column 0 to the last column. A single ClearAndSelect changes the
    // selection once and drops any earlier selection.
    const int lastColumn = list->model()->columnCount() - 1;
    for (int row : rows)
        selection.select(list->model()->index(row, 0), list->model()->index(row, lastColumn));
    list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void benchConfirm()
{
    P page;
    page.create();
    page.show();
    fill(page, kEntries);
    Runs runs;
    // Each of the 21 runs fills the four fields outside the timing, so only the confirm and its
    // events are measured. The list grows by one entry per run.
    for (int i = 0; i < 21; ++i) {
        click(page, P::IDC_NEW);
        setText(page, P::IDC_EMPLOYEE_ID, QStringLiteral("N%1").arg(i));
        setText(page, P::IDC_ACCOUNT, QStringLiteral("6222999900001111"));
        setText(page, P::IDC_ACCOUNT_NAME, QStringLiteral("新员工"));
        setText(page, P::IDC_AMOUNT, QStringLiteral("4321.09"));
        runs.time([&] {
            click(page, P::IDC_CONFIRM);
            // Processing events inside the timed block counts any work the click queues.
            QCoreApplication::processEvents();
        });
    }
    const BatchListModel &list = *page.payrollList()->listModel();
    Runs find, totals;
    for (int i = 0; i < 21; ++i) {
        // "none" matches none of the generated or newly typed ids, so the test goes through the
        // whole list.
        find.time([&] { findEmployee(list, QStringLiteral("none"), -1); });
        totals.time([&] { listTotals(list, payrollColumns()); });
    }
    std::printf("  of which employee-id test: %s\n  of which totals: %s\n", find.text().constData(),
                totals.text().constData());
    std::printf("确定 on %d entries: %s (target well under 50 ms); %d rows\n", kEntries, runs.text().constData(),
                page.payrollList()->itemCount());
}

void benchDelete()
{
    struct Case {
        const char *name;
        std::vector<int> rows;
    };
    std::vector<int> everyFifth, block;
    // Both cases select 10,000 rows: every fifth row from 0 to 49,995, or the contiguous block
    // 20,000–29,999.
    for (int row = 0; row < kEntries; row += 5)
        everyFifth.push_back(row);
    for (int row = 20000; row < 30000; ++row)
        block.push_back(row);
    for (const Case &c : {Case{"every fifth entry", everyFifth}, Case{"one block", block}}) {
        P page;
        page.create();
        page.show();
        Runs runs, undo, redo;
        // Sends only a key press with Ctrl to the page, then processes events so the undo or redo
        // completes inside the timing.
        const auto key = [&page](Qt::Key k) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::ControlModifier);
            QCoreApplication::sendEvent(&page, &press);
            QCoreApplication::processEvents();
        };
        // Each of the five runs refills 50,000 entries, so every delete starts from the same list.
        // Undo and redo are timed right after it.
        for (int i = 0; i < 5; ++i) {
            fill(page, kEntries);
            QCoreApplication::processEvents();
            selectRows(page.payrollList(), c.rows);
            page.enableItem(P::IDC_DELETE, true);  // as a click on an entry leaves it
            runs.time([&] {
                click(page, P::IDC_DELETE);
                QCoreApplication::processEvents();
            });
            undo.time([&] { key(Qt::Key_Z); });
            redo.time([&] { key(Qt::Key_Y); });
        }
        // The rows left are counted after the last Ctrl+Y of the loop.
        std::printf("删除 of %zu selected entries (%s) out of %d: %s (target < 200 ms); %d rows left\n", c.rows.size(),
                    c.name, kEntries, runs.text().constData(), page.payrollList()->itemCount());
        std::printf("  撤销 (Ctrl+Z) of it: %s; 重做 (Ctrl+Y): %s (target < 100 ms each)\n", undo.text().constData(),
                    redo.text().constData());
    }
}

}  // namespace

int main(int argc, char **argv)
{
    PageBenchApp bench(argc, argv);

    benchConfirm();
    benchDelete();
    {
        P page;
        page.create();
        page.show();
        fill(page, kEntries);
        // Times export and import of the filled list through the page's two buttons. The workbook
        // is written into the bench's data folder.
        benchWorkbookButtons(page, bench.prompts, P::IDC_EXPORT_EXCEL, P::IDC_IMPORT_EXCEL,
                             page.payrollList()->itemCount(), bench.data.filePath(QStringLiteral("payroll.xls")));
    }

    return 0;
}
