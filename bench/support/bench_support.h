#pragma once
// What the benchmarks share: heap in use, wall-clock and CPU time of repeated runs,
// a temporary data folder with prompts that answer OK without showing anything, and
// clicking a page's button.

#include "platform/dialog_ex.h"
#include "platform/prompts.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <malloc.h>
#include <vector>

// Heap in use, in MiB, after returning what can be returned.
inline double heapMiB()
{
    malloc_trim(0);
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

inline double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Wall-clock and CPU time of each run: the machine may be shared, so the CPU time
// shows the work itself and the wall-clock time what the user waited.
struct Runs {
    std::vector<double> wall;
    std::vector<double> cpu;

    template <class F> void time(F &&f)
    {
        QElapsedTimer timer;
        const double cpuStart = cpuMs();
        timer.start();
        f();
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(cpuMs() - cpuStart);
    }

    static double median(std::vector<double> ms)
    {
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    }
    double medianWall() const { return median(wall); }
    QByteArray text() const
    {
        return QStringLiteral("median %1 ms wall / %2 ms CPU, max %3 ms wall over %4 runs")
            .arg(median(wall), 0, 'f', 2)
            .arg(median(cpu), 0, 'f', 2)
            .arg(*std::max_element(wall.begin(), wall.end()), 0, 'f', 2)
            .arg(wall.size())
            .toUtf8();
    }
};

// Answers every prompt with OK and shows nothing.
class SilentPrompts : public Prompts {
public:
    int messageBox(QWidget *, const QString &, const QString &, MessageButtons, MessageIcon) override { return IDOK; }
    QString saveFileName(QWidget *, const FileDialogRequest &) override { return {}; }
    QString openFileName(QWidget *, const FileDialogRequest &) override { return {}; }
    bool printDialog(QWidget *, QPrinter &) override { return false; }
    bool defaultPrinter(QPrinter &) override { return false; }
};

// A temporary data folder and silent prompts for as long as the object lives.
struct BenchEnvironment {
    QTemporaryDir data;
    SilentPrompts silent;

    BenchEnvironment()
    {
        qputenv("VELMORA_DATA_DIR", data.path().toLocal8Bit());
        installPrompts(&silent);
    }
    ~BenchEnvironment() { installPrompts(nullptr); }
};

inline void click(CDialogEx &page, int id)
{
    page.itemAs<QAbstractButton>(id)->click();
}
