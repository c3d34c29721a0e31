#pragma once
// A round trip through a list page's file buttons: the workbook pair and the text pair
// as rows of a data table, and export and import through a pair. The text buttons are
// enabled by the test; users never reach them.

#include "support/test_environment.h"

#include <QString>
#include <QtTest>

struct FileButtons {
    int exportButton;
    int importButton;
    QString fileName;
    QString exported;  // the message of a written file
};
Q_DECLARE_METATYPE(FileButtons)

inline void addFileButtonRows(int exportExcel, int importExcel, int exportText, int importText)
{
    QTest::addColumn<FileButtons>("buttons");
    QTest::newRow("workbook") << FileButtons{exportExcel, importExcel, QStringLiteral("batch.xls"),
                                             QStringLiteral("导出Excel成功!")};
    QTest::newRow("text") << FileButtons{exportText, importText, QStringLiteral("batch.txt"),
                                         QStringLiteral("导出文本成功!")};
}

// Exports the driver's list through the pair's export button into folder; returns the path.
template <class Driver> QString exportThrough(Driver &d, const FileButtons &buttons, const TempDataDir &folder)
{
    const QString path = folder.filePath(buttons.fileName);
    d.page->enableItem(buttons.exportButton, true);
    d.prompts.answerFile(path);
    d.click(buttons.exportButton);
    return path;
}

template <class Driver> void importThrough(Driver &d, const FileButtons &buttons, const QString &path)
{
    d.page->enableItem(buttons.importButton, true);
    d.prompts.answerFile(path);
    d.click(buttons.importButton);
}
