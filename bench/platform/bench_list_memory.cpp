// Report list figures: heap cost of 100,000 rows of 8 cells against their text,
// appending 50,000 rows (at once and one by one), reading every cell of 100,000 rows,
// removing 50,000 scattered rows.
#include "batch/batch_list_model.h"
#include "platform/list_ctrl.h"
#include "support/bench_data.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

std::vector<QStringList> transferRows(int first, int count, qint64 *textBytes = nullptr)
{
    std::vector<QStringList> rows;
    rows.reserve(count);
    for (int i = first; i < first + count; ++i) {
        rows.push_back(otherBankTransferRow(i));
        if (textBytes)
            for (const QString &cell : rows.back())
                *textBytes += cell.size() * qint64(sizeof(QChar));
    }
    return rows;
}

CListCtrl *makeList()
{
    auto *list = new CListCtrl;
    const char *headers[] = {"转账类型",   "收款账号", "收款户名", "收款行行号",
                             "收款行名称", "金额",     "转账方式", "付款用途"};
    for (int column = 0; column < 8; ++column)
        list->insertColumn(column, QString::fromUtf8(headers[column]), Qt::AlignHCenter, 90);
    list->resize(800, 300);
    list->show();
    QCoreApplication::processEvents();
    return list;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    constexpr int rowCount = 100000;

    // Memory: 100,000 rows of 8 cells held by a shown list.
    {
        CListCtrl *list = makeList();
        qint64 textBytes = 0;
        const double before = heapMiB();
        // The source rows are released while the list takes them in.
        list->appendRows(transferRows(0, rowCount, &textBytes));
        QCoreApplication::processEvents();
        const double after = heapMiB();
        const double text = double(textBytes) / (1024.0 * 1024.0);
        const double used = after - before;
        std::printf(
            "list memory: %d rows x 8 cells, text %.1f MiB, list heap %.1f MiB (%.2f x text; target <= %.1f MiB)\n",
            rowCount, text, used, used / text, 2 * text + 20);

        // Full scan of every cell.
        QElapsedTimer timer;
        timer.start();
        qint64 characters = 0;
        for (int row = 0; row < list->itemCount(); ++row)
            for (int column = 0; column < 8; ++column)
                characters += list->itemText(row, column).size();
        std::printf("full scan, itemText: %d rows x 8 cells in %lld ms (%lld characters)\n", rowCount,
                    static_cast<long long>(timer.elapsed()), static_cast<long long>(characters));
        timer.restart();
        characters = 0;
        const BatchListModel *model = list->listModel();
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < 8; ++column)
                characters += model->itemTextView(row, column).size();
        std::printf("full scan, itemTextView: %d rows x 8 cells in %lld ms\n", rowCount,
                    static_cast<long long>(timer.elapsed()));

        // Removing every other row, with every row selected.
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->selectAll();
        std::vector<int> scattered;
        for (int row = 0; row < rowCount; row += 2)
            scattered.push_back(row);
        timer.restart();
        list->removeRows(scattered);
        QCoreApplication::processEvents();
        std::printf("removeRows: %zu scattered rows of %d (all selected) in %lld ms, %d left, %d selected\n",
                    scattered.size(), rowCount, static_cast<long long>(timer.elapsed()), list->itemCount(),
                    list->selectedCount());
        delete list;
    }

    // Appending 50,000 rows to a shown list holding 50,000.
    {
        CListCtrl *list = makeList();
        list->appendRows(transferRows(0, 50000));
        std::vector<QStringList> rows = transferRows(50000, 50000);
        QElapsedTimer timer;
        timer.start();
        list->appendRows(std::move(rows));
        QCoreApplication::processEvents();
        std::printf("appendRows: 50000 rows in %lld ms\n", static_cast<long long>(timer.elapsed()));
        delete list;
    }

    // The same one row at a time, as a page writes a single entry: insertItem and a setItemText per cell.
    {
        CListCtrl *list = makeList();
        std::vector<QStringList> rows = transferRows(0, 50000);
        QElapsedTimer timer;
        timer.start();
        for (const QStringList &cells : rows) {
            const int row = list->insertItem(list->itemCount(), cells.at(0));
            for (int column = 1; column < cells.size(); ++column)
                list->setItemText(row, column, cells.at(column));
        }
        QCoreApplication::processEvents();
        std::printf("insertItem + setItemText: 50000 rows one by one in %lld ms\n",
                    static_cast<long long>(timer.elapsed()));
        delete list;
    }
    return 0;
}
