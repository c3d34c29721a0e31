// Export of 50,000 transfer entries to .xls and import of the file again: time and the
// memory the import adds. Without arguments runs both; "export PATH" and "import PATH"
// run one (run.sh compares them with xlwt and xlrd). The export writes a transfer list as
// the program does, from the list's own rows.
#include "batch/report_model.h"
#include "exchange/layout_workbook.h"
#include "exchange/xls_reader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <utility>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kEntries = 50000;

// The digits of n, at least width of them.
QString digits(qint64 n, int width = 0)
{
    return QString::number(n).rightJustified(width, u'0');
}

// The entries as the program holds them: a list of the transfer layout's columns, filled a
// thousand rows at a time, as an import does.
void fillTransferList(ReportModel &list)
{
    static const QString modes[] = {QStringLiteral("实时"), QStringLiteral("普通"), QStringLiteral("加急")};
    for (const char16_t *header : transferSheetLayout().header)
        list.insertReportColumn(list.columnCount(), QString::fromUtf16(header), Qt::AlignLeft);
    std::vector<QStringList> rows;
    for (int i = 0; i < kEntries; ++i) {
        rows.push_back({i % 2 ? QStringLiteral("他行") : QStringLiteral("本行"),
                        QStringLiteral("6222021") + digits(i, 12), QStringLiteral("收款人") + digits(i),
                        digits(102100000000LL + i % 500),
                        QStringLiteral("中国某某银行第") + digits(i % 300) + QStringLiteral("支行"),
                        digits(i) + u'.' + digits(i % 100, 2), modes[i % 3],
                        i % 4 ? QStringLiteral("货款") : QStringLiteral("工资")});
        if (rows.size() == 1000 || i + 1 == kEntries)
            list.appendRows(std::exchange(rows, {}));
    }
}

// Processor time of this process, which other work on a shared machine does not inflate.
double cpuSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long residentKilobytes()
{
    long pages = 0, resident = 0;
    FILE *statm = fopen("/proc/self/statm", "r");
    if (statm) {
        if (fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int runExport(const QString &path)
{
    ReportModel list;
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
    for (const SheetCell &cell : result.sheet.cells)
        textBytes += cell.text.size() * 2;
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    printf("import_seconds=%.3f import_cpu_seconds=%.3f import_added_kb=%ld file_bytes=%lld cell_text_kb=%lld\n",
           seconds, cpu, usage.ru_maxrss - before, QFile(path).size(), textBytes / 1024);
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
