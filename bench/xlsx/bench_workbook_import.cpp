// Times the transfer import of a workbook (read, fill the list) and measures the growth of the
// peak resident memory against the text the workbook holds and against the list it fills.
//   bench_workbook_import                  writes 50,000 entries as .xls to a temporary folder and imports it
//   bench_workbook_import FILE...          imports each file
//   bench_workbook_import --write FILE     only writes the 50,000 entries (for run.sh)

#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "exchange/biff8_writer.h"
#include "exchange/layout_workbook.h"
#include "support/peak_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>

namespace {

constexpr int entryCount = 50000;

std::vector<QStringList> transferRows()
{
    std::vector<QStringList> rows;
    rows.push_back({"转账类型", "收款人账号", "收款人名称", "收款行号", "收款行名称", "金额", "转账方式", "付款用途"});
    for (int i = 0; i < entryCount; ++i) {
        const bool sameBank = i % 3 == 0;
        rows.push_back({sameBank ? "行内转账" : "跨行转账", QString::number(6222020000000000000LL + i),
                        QStringLiteral("收款人%1").arg(i),
                        sameBank ? QString() : QString::number(102100000000LL + i % 977),
                        sameBank ? QString() : QStringLiteral("某某银行第%1支行").arg(i % 977),
                        QString::number(i % 100000) + ".50", sameBank ? QString() : "普通", "货款"});
    }
    return rows;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Bytes the allocator has handed out and not taken back.
qint64 allocatedBytes()
{
    return qint64(mallinfo2().uordblks);
}

// The UTF-8 bytes of the list's texts, counted without converting them.
qint64 utf8Bytes(const BatchListModel &list)
{
    qint64 bytes = 0;
    std::vector<QStringView> cells(size_t(list.columnCount()));
    for (int row = 0; row < list.rowCount(); ++row) {
        list.rowTextViews(row, cells);
        for (QStringView cell : cells)
            for (QChar c : cell)
                bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

bool importFile(const QString &path)
{
    BatchListModel list;
    for (int c = 0; c < transferColumns().count(); ++c)
        list.insertListColumn(c, transferColumns().header(c), Qt::AlignHCenter);
    resetPeakResident();
    const long before = residentKilobytes();
    const qint64 allocatedBefore = allocatedBytes();
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = cpuSeconds();
    ImportResult result = readLayoutWorkbook(path, transferSheetLayout());
    const bool ok = result.ok();
    list.replaceRows(std::move(result.rows));
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    const double growth = (peakResidentKilobytes() - before) * 1024.0;
    const double listBytes = double(allocatedBytes() - allocatedBefore);  // what the filled list keeps
    const double textBytes = double(utf8Bytes(list));
    std::printf("import %s: %s, %d entries, %.3f s (cpu %.3f s), peak memory growth %.1f MB, text %.1f MB (UTF-8), "
                "ratio %.2f; the list keeps %.1f MB (%.2fx the text), growth %.2fx the list, %.1f MB above it\n",
                qPrintable(QFileInfo(path).fileName()), ok ? "done" : "FAILED", list.rowCount(), seconds, cpu,
                growth / 1048576.0, textBytes / 1048576.0, growth / std::max(textBytes, 1.0), listBytes / 1048576.0,
                listBytes / std::max(textBytes, 1.0), growth / std::max(listBytes, 1.0),
                (growth - listBytes) / 1048576.0);
    return ok;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 2 && arguments[0] == "--write") {
        QString error;
        if (!writeTextWorkbook(arguments[1], "kx-tool", transferRows(), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    if (!arguments.isEmpty()) {
        bool ok = true;
        for (const QString &path : arguments)
            ok = importFile(path) && ok;
        return ok ? 0 : 1;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("batch.xls");
    if (!writeTextWorkbook(path, "kx-tool", transferRows()))
        return 1;
    return importFile(path) ? 0 : 1;
}
