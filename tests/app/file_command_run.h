#pragma once
// Runs a command line of the file commands in this process, as main() does, and keeps what
// it printed and answered.

#include "app/command_line.h"
#include "app/file_commands.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

struct FileCommandRun {
    int code;  // the exit code; -1 when the command line was refused
    QString out;
    QString err;  // standard error, or the refusal of the command line
};

inline FileCommandRun runFileCommandLine(const QStringList &arguments)
{
    const CommandLine line = parseCommandLine(arguments);
    FileCommandRun result{-1, {}, line.error};
    if (!line.error.isEmpty())
        return result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.code = runFileCommand(line, out, err);
    return result;
}
