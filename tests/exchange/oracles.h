#pragma once
// Runs the readers and writers we did not write (Python's xlrd, xlwt and openpyxl, gnumeric's
// ssconvert) and the fixture scripts beside this file.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

inline QString exchangeTestScript(const QString &name)
{
    return qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/tests/exchange/") + name;
}

// Runs a program to its end; its standard output, or a null array when it failed.
inline QByteArray runOracle(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return QByteArray();
    }
    const QByteArray output = process.readAllStandardOutput();
    return output.isNull() ? QByteArray("") : output;
}

inline QByteArray runPython(const QString &script, const QStringList &arguments)
{
    return runOracle(QStringLiteral("/usr/bin/python3"), QStringList{exchangeTestScript(script)} + arguments);
}

// What xlrd reads from an .xls file (see xlrd_dump.py).
inline QJsonObject xlrdDump(const QString &path)
{
    return QJsonDocument::fromJson(runPython(QStringLiteral("xlrd_dump.py"), {path})).object();
}
