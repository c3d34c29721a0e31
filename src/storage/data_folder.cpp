#include "storage/data_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString &dataDirectoryOverride()
{
    static QString directory;
    return directory;
}

}  // namespace

void setDataDirectoryOverride(const QString &directory)
{
    dataDirectoryOverride() = directory;
}

QString dataDirectory()
{
    QString directory = dataDirectoryOverride();
    if (directory.isEmpty())
        directory = qEnvironmentVariable("VELMORA_DATA_DIR");
    if (directory.isEmpty())
        directory = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/velmora");
    directory = QDir(directory).absolutePath();
    QDir().mkpath(directory);
    return directory;
}

QString rosterDatabasePath()
{
    return dataDirectory() + QStringLiteral("/ROSTER.WDB");
}

QString directoryDatabasePath()
{
    return dataDirectory() + QStringLiteral("/VLM.WDB");
}

QString columnWidthsFile()
{
    return dataDirectory() + QStringLiteral("/columns.ini");
}
