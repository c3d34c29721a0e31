// The soak run: the real main window on a temporary data folder, driven by seeded random
// user actions (typing, 确定, 删除, 修改, search, F7, export and import, the rosters,
// restarts from the session file) for a bounded time or number of actions, each step
// checked. Prints the actions run per kind, the restarts and the faults with the seed and
// step that reproduce them; exits 1 on a fault.
//
//   velmora_soak [--seconds N] [--actions N] [--seed N] [--verbose]

#include "soak_user.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>

namespace {

struct Options {
    int seconds = 300;
    int actions = 0;  // 0: as many as the time allows
    quint32 seed = std::random_device{}();
    bool verbose = false;
};

bool parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--seconds") && hasValue)
            options.seconds = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--actions") && hasValue)
            options.actions = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && hasValue)
            options.seed = quint32(std::strtoul(argv[++i], nullptr, 10));
        else if (!std::strcmp(argv[i], "--verbose"))
            options.verbose = true;
        else
            return false;
    }
    return true;
}

// Where the run is, for a sanitizer's report that ends the process.
char whereText[256] = "starting";

void tellWhere()
{
    std::fprintf(stderr, "soak: died at %s\n", whereText);
}

}  // namespace

// Present when built with a sanitizer: called before it ends the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

int main(int argc, char **argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--seconds N] [--actions N] [--seed N] [--verbose]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(tellWhere);
    QApplication app(argc, argv);
    useTestDialogs();
    TempDataDir data;
    QTemporaryDir files;

    std::printf("soak: seed %u, up to %d s%s\n", options.seed, options.seconds,
                options.actions ? qPrintable(QStringLiteral(" or %1 actions").arg(options.actions)) : "");
    std::fflush(stdout);
    QElapsedTimer clock;
    clock.start();
    int steps = 0;
    size_t told = 0;
    // Faults by action and kind of check: how often, and the first one in full.
    std::map<QString, std::pair<int, QString>> byKind;
    {
        SoakUser user(files.path(), options.seed);
        while (clock.elapsed() < qint64(options.seconds) * 1000 && (!options.actions || steps < options.actions)) {
            ++steps;
            std::snprintf(whereText, sizeof whereText, "seed %u step %d", options.seed, steps);
            const QString action = user.step(steps);
            if (options.verbose)
                std::printf("step %d %s\n", steps, qPrintable(action));
            for (; told < user.faults().size(); ++told) {
                const SoakUser::Fault &f = user.faults()[told];
                const QString line = QStringLiteral("seed %1 step %2 %3 [%4]: %5")
                                         .arg(options.seed)
                                         .arg(f.step)
                                         .arg(f.action, f.kind, f.what);
                auto &[count, first] = byKind[f.action + QStringLiteral(" [") + f.kind + u']'];
                if (count++ == 0)
                    first = line;
                if (count == 1 || options.verbose)
                    std::printf("FAULT %s\n", qPrintable(line));
            }
            std::fflush(stdout);
        }
        std::printf("soak: %d actions in %.1f s, %d restarts, %zu faults (seed %u)\n", steps,
                    double(clock.elapsed()) / 1000.0, user.restarts(), told, options.seed);
        for (const auto &[kind, count] : user.actionsRun())
            std::printf("  %-24s %d\n", qPrintable(kind), count);
    }
    if (!byKind.empty()) {
        std::printf("faults by action and check (count, then the first):\n");
        for (const auto &[key, found] : byKind)
            std::printf("  %-40s %5d  %s\n", qPrintable(key), found.first, qPrintable(found.second));
    }
    const bool faults = told > 0;
    return faults ? 1 : 0;
}
