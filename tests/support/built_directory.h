#pragma once
// The bank directory the build generates (VLM.WDB in the build folder), for the tests
// that read real head offices and branches.

#include "storage/cpp_sqlite3_db.h"

#include <QFile>
#include <QtTest>

// Opens it; fails the calling test when the build folder holds none (ctest names the folder).
inline void openBuiltDirectory(CppSQLite3DB &db)
{
    const QString path = qEnvironmentVariable("VELMORA_BINARY_DIR") + QStringLiteral("/resources/VLM.WDB");
    QVERIFY2(QFile::exists(path), qPrintable(path));
    db.open(path);
}
