#pragma once
// The program's command line: --data-dir DIR, --screenshot FILE, --page NAME, -h/--help.

#include <QString>
#include <QStringList>

enum class StartPage { None, Transfer, Payroll, Roster };

struct CommandLine {
    QString dataDir;            // empty: the default data folder
    QString screenshotFile;     // empty: the normal interactive run
    StartPage page = StartPage::None;
    bool help = false;
    QString error;              // the reason the line was refused; empty when it was accepted
};

// Reads the arguments after the program name. Both "--opt VALUE" and "--opt=VALUE" are accepted.
CommandLine parseCommandLine(const QStringList &arguments);

// The text that -h/--help prints.
QString commandLineHelp();
