#pragma once
// Timing of benchmark runs: wall-clock and CPU time of each run. The machine may be
// shared, so the CPU time shows the work itself and the wall-clock time what the user
// waited.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <ctime>
#include <vector>

inline double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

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
