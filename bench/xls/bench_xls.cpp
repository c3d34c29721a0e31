// Export of 50,000 transfer entries to .xls and import of the file again: time and the
// memory the import adds. Without arguments runs both; "export PATH" and "import PATH"
// run one (run.sh compares them with xlwt and xlrd). The export writes a transfer list as
// the program does, from the list's own rows.
#include "batch/batch_list_model.h"
#include "exchange/layout_workbook.h"
#include "exchange/xls_reader.h"
#include "support/peak_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>
#include <utility>

namespace {

constexpr int kEntries = 50000;

// Sets text to prefix, the digits of n (at least width of them) and suffix, in the text's
// own storage: the fill makes no string per cell, so that what the process does besides the
// export stays small next to it.
void setText(QString &text, QStringView prefix, qint64 n, int width = 0, QStringView suffix = {})
{
    char16_t digits[20];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0 || count < width);
    text.resize(prefix.size() + count + suffix.size());
    QChar *out = std::copy(prefix.begin(), prefix.end(), text.data());
    while (count > 0)
        *out++ = QChar(digits[--count]);
    std::copy(suffix.begin(), suffix.end(), out);
}

// The entries as the program holds them: a list of the transfer layout's columns.
void fillTransferList(BatchListModel &list)
{
    static const QString modes[] = {QStringLiteral("实时"), QStringLiteral("普通"), QStringLiteral("加急")};
    for (const char16_t *header : transferSheetLayout().header)
        list.insertListColumn(list.columnCount(), QString::fromUtf16(header), Qt::AlignLeft);
    QStringList row(8);
    for (int i = 0; i < kEntries; ++i) {
        row[0] = i % 2 ? QStringLiteral("跨行转账") : QStringLiteral("行内转账");
        setText(row[1], u"6222021", i, 12);
        setText(row[2], u"收款人", i);
        setText(row[3], {}, 102100000000LL + i % 500);
        setText(row[4], u"中国某某银行第", i % 300, 0, u"支行");
        setText(row[5], {}, i);
        const QChar cents[] = {u'.', QChar(u'0' + i % 100 / 10), QChar(u'0' + i % 10)};
        row[5].append(cents, 3);
        row[6] = modes[i % 3];
        row[7] = i % 4 ? QStringLiteral("货款") : QStringLiteral("工资");
        list.appendRows({row});
    }
}

// Processor time of this process, which other work on a shared machine does not inflate.
double cpuSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int runExport(const QString &path)
{
    BatchListModel list;
    fillTransferList(list);
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuSeconds();
    if (writeLayoutWorkbook(path, transferSheetLayout(), list) != ExportFailure::None) {
        fprintf(stderr, "export failed\n");
        return 1;
    }
    printf("export_seconds=%.3f export_cpu_seconds=%.3f entries=%d file_bytes=%lld\n", timer.nsecsElapsed() / 1e9,
           cpuSeconds() - cpuStart, kEntries, QFile(path).size());
    return 0;
}

int runImport(const QString &path)
{
    resetPeakResident();
    const long before = residentKilobytes();
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuSeconds();
    const SheetReadResult result = readXlsFile(path);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuStart;
    if (!result.ok || result.sheet.rowCount != kEntries + 1) {
        fprintf(stderr, "import failed: %s\n", qPrintable(result.error));
        return 1;
    }
    qint64 textBytes = 0;  // the cells' text as UTF-16, as the program holds it
    for (const StoredCell &cell : result.sheet.cells)
        textBytes += cell.kind == CellKind::Text ? result.sheet.texts.text(cell.text).size() * 2 : 0;
    printf("import_seconds=%.3f import_cpu_seconds=%.3f import_added_kb=%ld file_bytes=%lld cell_text_kb=%lld\n",
           seconds, cpu, peakResidentKilobytes() - before, QFile(path).size(), textBytes / 1024);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QStringLiteral("export"))
        return runExport(args[2]);
    if (args.size() == 3 && args[1] == QStringLiteral("import"))
        return runImport(args[2]);
    // Each step in a process of its own, so the import's memory is measured alone.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("batch.xls"));
    for (const QString &step : {QStringLiteral("export"), QStringLiteral("import")}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(app.applicationFilePath(), {step, path});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            return 1;
    }
    return 0;
}
