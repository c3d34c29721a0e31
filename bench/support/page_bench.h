#pragma once
// What the page benchmarks share: wall-clock and CPU time of repeated runs, clicks by
// control number, and prompts that answer at once without showing anything.

#include "platform/dialog_ex.h"
#include "platform/prompts.h"
#include "support/bench_runs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

// Answers every message box with OK and every file dialog with filePath (empty: cancelled).
class SilentPrompts : public Prompts {
public:
    QString filePath;

    int messageBox(QWidget *, const QString &, const QString &, MessageButtons, MessageIcon, MessageDefault) override
    {
        return IDOK;
    }
    QString saveFileName(QWidget *, const FileDialogRequest &) override { return filePath; }
    QString openFileName(QWidget *, const FileDialogRequest &) override { return filePath; }
    bool printDialog(QWidget *, QPrinter &) override { return false; }
    bool defaultPrinter(QPrinter &) override { return false; }
};

// A page benchmark's application: a temporary data folder for the pages' databases and
// silent prompts, for as long as it lives.
class PageBenchApp {
public:
    PageBenchApp(int &argc, char **argv) : m_app(argc, argv)
    {
        qputenv("VELMORA_DATA_DIR", data.path().toLocal8Bit());
        installPrompts(&prompts);
    }
    ~PageBenchApp() { installPrompts(nullptr); }

    QTemporaryDir data;
    SilentPrompts prompts;

private:
    QApplication m_app;
};

inline void click(CDialogEx &page, int id)
{
    page.itemAs<QAbstractButton>(id)->click();
}

// Sets a field's text as a paste would.
inline void setText(CDialogEx &page, int id, const QString &text)
{
    QWidget *w = page.item(id);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setEditText(text);
    else
        qobject_cast<QLineEdit *>(w)->setText(text);
}

// Times the page's 导出Excel into path and its 导入Excel of that file, runs times each,
// and prints both figures with the file size and the entries read back.
inline void benchWorkbookButtons(CDialogEx &page, SilentPrompts &prompts, int exportButton, int importButton,
                                 int entries, const QString &path, int runs = 3)
{
    prompts.filePath = path;
    Runs exports, imports;
    for (int i = 0; i < runs; ++i) {
        exports.time([&] { click(page, exportButton); });
        imports.time([&] {
            click(page, importButton);
            QCoreApplication::processEvents();
        });
    }
    prompts.filePath.clear();
    std::printf("导出Excel of %d entries (%.1f MiB .xls): %s\n", entries, double(QFileInfo(path).size()) / (1 << 20),
                exports.text().constData());
    std::printf("导入Excel of that file: %s\n", imports.text().constData());
}
