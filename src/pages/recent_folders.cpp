/*
 * Keeps one folder per file kind in an INI file, each under its own key. When the kept folder is
 * missing, it falls back to the documents folder, then to the home folder.
 */
#include "pages/recent_folders.h"

#include "storage/data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

QSettings folderSettings()
{
    return QSettings(recentFoldersFile(), QSettings::IniFormat);
}

QString keyOf(FileKind kind)
{
    return kind == FileKind::Workbook ? QStringLiteral("folders/workbook") : QStringLiteral("folders/text");
}

}  // namespace

QString lastFolder(FileKind kind)
{
    const QString kept = folderSettings().value(keyOf(kind)).toString();
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void rememberFolder(FileKind kind, const QString &path)
{
    // Stores the folder, not the file: /out/pay.xls keeps /out.
    folderSettings().setValue(keyOf(kind), QFileInfo(path).absolutePath());
}
