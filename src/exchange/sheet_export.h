#pragma once
// The export steps both workbook layouts share: refuse a batch the sheet cannot hold,
// ask for the file name, write the text-formatted sheet, report a failed write.

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

// rows[0] is sheet row 1. True when the workbook was written; false when the batch is too
// large (message shown before the dialog), the dialog was cancelled (no message) or the
// file could not be written ("创建文件失败！", any existing file left as it was).
bool exportSheet(QWidget *page, const QString &baseName, const QString &sheetName,
                 const std::vector<QStringList> &rows);
