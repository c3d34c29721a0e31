// Session file figures for 50,000 transfer entries: the snapshot taken on the event loop
// (what typing could wait for), the background write including the sync to disk, the
// file size, and the read at start-up. Best of three runs.
#include "batch/batch_list_model.h"
#include "batch/session_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

template <typename Work> double bestMilliseconds(Work &&work)
{
    // Starting this high means the first run's time always replaces it, so the result is the
    // fastest of the three runs.
    double best = 1e300;
    // Each of the three runs gets its own timer, and only the smallest time is kept. This keeps a
    // run slowed by other load on the machine out of the figure. For example, 2,500,000 ns becomes
    // 2.5 ms.
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The temporary folder and the session.dat inside it are removed when main returns.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("session.dat"));
    constexpr int kEntries = 50000;

    BatchListModel list;
    // There are eight headers, one per column, and every generated row below has its eight cells
    // in this same order.
    const char16_t *headers[] = {u"转账类型", u"收款账号", u"收款户名", u"行号",
                                 u"开户行",   u"金额",     u"汇款方式", u"用途"};
    for (int c = 0; c < 8; ++c)
        list.insertListColumn(c, QString::fromUtf16(headers[c]), Qt::AlignLeft);
    std::vector<QStringList> rows;
    rows.reserve(kEntries);
    // Adding i to the base makes each account number and payee name different. The amount is i
    // times 7 with ".25", so i = 3 gives "21.25".
    for (int i = 0; i < kEntries; ++i)
        rows.push_back({QStringLiteral("跨行转账"), QString::number(6222020200000000000LL + i),
                        QStringLiteral("某某商贸有限公司%1").arg(i), QStringLiteral("102100099996"),
                        QStringLiteral("某银行股份有限公司北京分行营业部"), QStringLiteral("%1.25").arg(i * 7),
                        QStringLiteral("实时"), QStringLiteral("货款")});
    list.appendRows(std::move(rows));

    ListRowsSnapshot snapshot;
    // The snapshot is taken again on each run, and the one from the last run is what gets written.
    const double snap = bestMilliseconds([&] { snapshot = list.snapshot(); });
    bool written = true;
    const double write = bestMilliseconds([&] {
        // Each run writes the same path again. Because of &=, one failed write out of the three
        // fails the whole benchmark.
        written &= writeSessionFile(path, {{QStringLiteral("批量转账"), snapshot}});
    });
    SessionContents read;
    const double load = bestMilliseconds([&] { read = readSessionFile(path); });
    // Short-circuit order means the list count is looked at only once the status is Read. A file
    // that does not read back ends the run with exit code 1 and prints no figures.
    if (!written || read.status != SessionReadStatus::Read || read.lists.at(0).rows.size() != size_t(kEntries)) {
        std::fprintf(stderr, "session file did not read back\n");
        return 1;
    }
    std::printf("%d entries: snapshot on the event loop %.2f ms, background write with sync %.1f ms, "
                "file %lld bytes, read at start %.1f ms\n",
                kEntries, snap, write, QFile(path).size(), load);
    return 0;
}
