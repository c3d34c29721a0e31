// Start-up benchmark. Prints medians of repeated runs:
// - start-up to the main window shown, with ROSTER.WDB and VLM.WDB present, against a
//   minimal Qt window started the same way (goal: at most 2x);
// - the first start's extra time over a normal start (creating ROSTER.WDB and writing
//   VLM.WDB) against copying VLM.WDB with cp (goal: at most 3x); since the program syncs
//   the written file to disk and cp does not, cp followed by sync of the copy is shown too.
// Both programs are timed from process start to exit with a screenshot of the shown window.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 15;

double timedRun(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "bench_startup: %s failed\n", qPrintable(program));
        std::exit(1);
    }
    return clock.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    const QString velmora = QStringLiteral(VELMORA_PROGRAM);
    const QString minimal = QStringLiteral(MINIMAL_WINDOW_PROGRAM);
    const QString picture = work.filePath(QStringLiteral("shot.png"));
    const QString present = work.filePath(QStringLiteral("present"));
    QDir().mkpath(present);

    // Warm-up: provisions the "present" folder and fills the file cache.
    timedRun(velmora, {"--data-dir", present, "--screenshot", picture});
    timedRun(minimal, {"--screenshot", picture});
    const QString directoryDb = present + QStringLiteral("/VLM.WDB");

    std::vector<double> normal, bare, first, copy, syncedCopy;
    for (int run = 0; run < kRuns; ++run) {
        normal.push_back(timedRun(velmora, {"--data-dir", present, "--screenshot", picture}));
        bare.push_back(timedRun(minimal, {"--screenshot", picture}));
        const QString fresh = work.filePath(QStringLiteral("first%1").arg(run));
        QDir().mkpath(fresh);
        first.push_back(timedRun(velmora, {"--data-dir", fresh, "--screenshot", picture}));
        copy.push_back(timedRun(QStringLiteral("cp"), {directoryDb, fresh + QStringLiteral("/copy.WDB")}));
        const QString synced = fresh + QStringLiteral("/synced.WDB");
        syncedCopy.push_back(
            timedRun(QStringLiteral("sh"), {"-c", "cp \"$0\" \"$1\" && sync \"$1\"", directoryDb, synced}));
    }

    const double normalMs = median(normal);
    const double bareMs = median(bare);
    const double firstMs = median(first);
    const double copyMs = median(copy);
    const double syncedCopyMs = median(syncedCopy);
    const double extraMs = firstMs - normalMs;
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    out << "medians of " << kRuns << " runs (ms); VLM.WDB is " << QFileInfo(directoryDb).size() / 1024 << " KiB\n";
    out << "start-up, both files present: " << normalMs << "\n";
    out << "minimal Qt window:            " << bareMs << "\n";
    out << "ratio (goal <= 2.0):          " << normalMs / bareMs << "\n";
    out << "first start:                  " << firstMs << "\n";
    out << "first start's extra:          " << extraMs << "\n";
    out << "cp of VLM.WDB:                " << copyMs << "\n";
    out << "ratio (goal <= 3.0):          " << extraMs / copyMs << "\n";
    out << "cp and sync of the copy:      " << syncedCopyMs << "\n";
    out << "ratio to cp and sync:         " << extraMs / syncedCopyMs << "\n";
    return 0;
}
