#pragma once
// What the workbook and text exports share with the user: the proposed file name and
// the message for a file that could not be written.

#include <QString>

class QWidget;

// The base name followed by today's local date as "-%Y%m%d": "批量转账-20240105".
QString proposedFileName(const QString &baseName);

// "创建文件失败！", caption "提示", warning icon.
void showCreateFileFailed(QWidget *page);
