/*
 * Moves a damaged file aside under a timestamped name picked by probing with lstat, then a plain
 * rename.
 */
#include "storage/damaged_file.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

DamagedFileAside setDamagedFileAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QByteArray aside = QFile::encodeName(path + QStringLiteral(".damaged-") + stamp);
    struct stat taken;
    // lstat counts a dangling link as taken; the stamp is fixed above, so each try differs only in
    // its suffix, -2, -3 and on.
    for (int n = 2; ::lstat(aside.constData(), &taken) == 0; ++n)
        aside = QFile::encodeName(path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n));
    // rename() alone: QFile::rename would fall back to copying and deleting the original.
    if (std::rename(QFile::encodeName(path).constData(), aside.constData()) != 0)
        return {QString(), errno};
    return {QFile::decodeName(aside), 0};
}
