// Bank lookup over the embedded directory with the branch key "行" (108,908 of 121,911
// branches match): from the click on "查询" to the dialog painted with both lists
// filled, against the sqlite3 shell running the same query over the same file as a
// whole process; then opening the branch-name drop-down and choosing its last item,
// and the heap the open dialog adds.
#include "platform/prompts.h"
#include "storage/data_folder.h"
#include "support/bench_data.h"
#include "transfer/bank_query_dialog.h"
#include "transfer/transfer_page.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace {

using P = CDlgPayment;
using Q = CBankQueryDlg;

const QString kKey = QStringLiteral("行");

// Heap in use: arena blocks and the large blocks malloc maps on its own.

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double best(const std::vector<double> &ms)
{
    return *std::min_element(ms.begin(), ms.end());
}

double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void sendKey(QWidget *widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Notes the first paint of the lookup dialog, then runs the given work inside its modal loop.
class DialogWatch : public QObject {
public:
    QElapsedTimer clock;
    double paintedMs = -1;
    double *cpuAtPaint = nullptr;
    std::function<void(Q *)> whenShown;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && paintedMs < 0) {
            if (auto *dialog = qobject_cast<Q *>(object)) {
                paintedMs = msSince(clock);
                *cpuAtPaint = threadCpuMs();
                QTimer::singleShot(0, dialog, [this, dialog] { whenShown(dialog); });
            }
        }
        return false;
    }
};

struct PopupFigures {
    double openMs = 0;
    double chooseLastMs = 0;
    int items = 0;
    bool twinFollowed = false;
};

// Opens the branch-name drop-down, then goes to its last item and takes it, as the
// keyboard does (End, Return); the number list follows.
PopupFigures openAndChooseLast(Q *dialog)
{
    PopupFigures figures;
    auto *names = dialog->itemAs<QComboBox>(Q::IDC_BRANCH_NAMES);
    figures.items = names->count();
    QElapsedTimer timer;
    timer.start();
    names->showPopup();
    QCoreApplication::processEvents();
    figures.openMs = msSince(timer);

    timer.restart();
    QAbstractItemView *view = names->view();
    sendKey(view, Qt::Key_End);
    QCoreApplication::processEvents();
    sendKey(view, Qt::Key_Return);
    QCoreApplication::processEvents();
    figures.chooseLastMs = msSince(timer);
    const int last = figures.items - 1;
    figures.twinFollowed = names->currentIndex() == last && dialog->curSel(Q::IDC_BRANCH_NOS) == last;
    return figures;
}

double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Timing {
    std::vector<double> wall, cpu;
};

// The same query through the sqlite3 shell, output discarded, as a whole process.
bool shellRun(const QString &shell, const QString &database, Timing &timing)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    const double cpuBefore = childrenCpuMs();
    QElapsedTimer timer;
    timer.start();
    process.start(shell,
                  {database, QStringLiteral("SELECT * FROM VELM_BRANCH WHERE branch_name LIKE '%%1%';").arg(kKey)});
    process.waitForFinished(-1);
    timing.wall.push_back(msSince(timer));
    timing.cpu.push_back(childrenCpuMs() - cpuBefore);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Clicks "查询" beside the branch name; `whenShown` runs once the dialog has painted, and
// the dialog is closed after it. Answers the wall and CPU time from the click to the paint.
std::pair<double, double> lookupOnce(P &page, const std::function<void(Q *)> &whenShown)
{
    DialogWatch watch;
    double cpuAtPaint = 0;
    watch.cpuAtPaint = &cpuAtPaint;
    watch.whenShown = [&whenShown](Q *dialog) {
        whenShown(dialog);
        dialog->endDialog(IDCANCEL);
    };
    qApp->installEventFilter(&watch);
    const double cpuBefore = threadCpuMs();
    watch.clock.start();
    page.itemAs<QAbstractButton>(P::IDC_QUERY_BRANCH)->click();
    qApp->removeEventFilter(&watch);
    return {watch.paintedMs, cpuAtPaint - cpuBefore};
}

}  // namespace

int main(int argc, char **argv)
{
    QTemporaryDir data;
    qputenv("VELMORA_DATA_DIR", data.path().toLocal8Bit());
    QApplication app(argc, argv);

    P page;
    page.create();  // writes VLM.WDB from the embedded copy
    page.show();
    page.itemAs<QAbstractButton>(P::IDC_NEW)->click();
    page.itemAs<QAbstractButton>(P::IDC_BANK_OTHER)->click();
    page.itemAs<QAbstractButton>(P::IDC_MODE_NORMAL)->click();
    page.itemAs<QLineEdit>(P::IDC_BRANCH_NAME)->setText(kKey);
    QCoreApplication::processEvents();

    const QString database = directoryDatabasePath();
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    bool shellRan = !shell.isEmpty();

    // Timed runs: the lookup and the shell take turns, so that both meet the same load
    // on a shared machine.
    constexpr int runs = 15;
    Timing lookup, shellTiming;
    int rows = 0;
    for (int run = 0; run < runs; ++run) {
        const auto [wall, cpu] =
            lookupOnce(page, [&rows](Q *dialog) { rows = dialog->itemAs<QComboBox>(Q::IDC_BRANCH_NAMES)->count(); });
        lookup.wall.push_back(wall);
        lookup.cpu.push_back(cpu);
        if (shellRan)
            shellRan = shellRun(shell, database, shellTiming);
    }

    // One more run, not timed: the heap the open dialog holds, and its drop-down.
    const double heapBefore = heapMiB();
    double heapAdded = 0;
    PopupFigures popup;
    lookupOnce(page, [&](Q *dialog) {
        heapAdded = heapMiB() - heapBefore;
        popup = openAndChooseLast(dialog);
    });

    std::printf("branch lookup \"行\": %d of 121911 branches listed\n", rows);
    std::printf("click to dialog shown with both lists filled: best %.0f ms, median %.0f ms wall; "
                "median %.0f ms CPU; %d runs (the first, after start: %.0f ms wall, %.0f ms CPU)\n",
                best(lookup.wall), median(lookup.wall), median(lookup.cpu), runs, lookup.wall.front(),
                lookup.cpu.front());
    if (!shellRan) {
        std::printf("sqlite3 shell: not available (Debian package sqlite3)\n");
    } else {
        std::printf("sqlite3 shell, same LIKE query, whole process: best %.0f ms, median %.0f ms wall; "
                    "median %.0f ms CPU; %d runs\n",
                    best(shellTiming.wall), median(shellTiming.wall), median(shellTiming.cpu), runs);
        std::printf("ratio to the shell: wall best %.2fx, median %.2fx; CPU median %.2fx (target <= 1.5x)\n",
                    best(lookup.wall) / best(shellTiming.wall), median(lookup.wall) / median(shellTiming.wall),
                    median(lookup.cpu) / median(shellTiming.cpu));
    }
    std::printf("open the branch-name drop-down: %.1f ms; choose its last item (End, Return): %.1f ms; "
                "together %.1f ms (target < 100 ms); number list followed: %s\n",
                popup.openMs, popup.chooseLastMs, popup.openMs + popup.chooseLastMs, popup.twinFollowed ? "yes" : "NO");
    std::printf("heap added by the open dialog: %.1f MiB (target < 40 MB)\n", heapAdded);
    return 0;
}
