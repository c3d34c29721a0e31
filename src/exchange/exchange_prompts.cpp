/*
 * Builds the dated name proposed for an export file, and shows the warning box for a file that
 * could not be created.
 */
#include "exchange_prompts.h"

#include "platform/prompts.h"

#include <QDate>

QString proposedFileName(const QString &baseName)
{
    return baseName + QDate::currentDate().toString(QStringLiteral("-yyyyMMdd"));
}

void showCreateFileFailed(QWidget *page)
{
    messageBox(page, QStringLiteral("创建文件失败！"), QStringLiteral("提示"), MessageButtons::Ok, MessageIcon::Warning);
}
